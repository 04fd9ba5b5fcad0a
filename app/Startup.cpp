#include "app/Startup.h"

#include "app/AppContext.h"

namespace norvane::app {

void Main(AppContext& context)
{
    context.windows.show("Form1");
}

} // namespace norvane::app
