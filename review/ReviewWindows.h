#pragma once
// Registers the bank review windows of the edition: Form11, and in the three-bank editions
// Form12 and Form13.
namespace norvane::app {
class AppContext;
}

namespace norvane::review {

void registerReviewWindows(app::AppContext& context);

} // namespace norvane::review
