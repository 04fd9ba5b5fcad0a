#pragma once
// The program's start (Module2's Main): shows the main window and returns; from then on the
// program runs on window events. It opens no store and touches no run-state value.
namespace norvane::app {

class AppContext;

void Main(AppContext& context);

} // namespace norvane::app
