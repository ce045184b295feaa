#pragma once

#include <functional>

#include "services/advert_moments.hpp"

namespace vandor {

class Component;

// The advert calls of a point of the flow (show_adverts_for). A missing facade or a failing call
// is logged with the caller and the flow goes on: adverts never stop a level.
void show_adverts(const Component& caller, AdvertMoment moment);

// Raises analytics milestones (`send` calls the facades) only while the device reports some
// network reachability. An error that the facades let through is logged with the caller and the
// flow goes on, so a failing back end cannot keep a dialog shut.
void send_milestones(const Component& caller, const std::function<void()>& send);

}  // namespace vandor
