#pragma once

namespace vandor {

// Registers the analytics and advert facades and the advert SDK's frame pump, and makes every
// application start run start_services.
void register_services_types();

}  // namespace vandor
