#pragma once

#include <filesystem>

namespace vandor {

class Engine;
class Log;

// What every application start does for the services (a launch hook): the stand-in back ends
// start afresh (their test settings and event record stay), and a build whose settings name an
// advert application id ("ads_app_id") gets the advert facade and the advert SDK's frame pump,
// both surviving every scene load. A build without advert settings has no adverts.
void start_services(Engine& engine);

// Accepted analytics events are appended to `file` from now on; a failure is logged to `log`.
void set_event_log_file(const std::filesystem::path& file, Log& log);

}  // namespace vandor
