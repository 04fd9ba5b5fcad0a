/*
 * Registers the factories of the custom main, import and banks windows under their names. Each
 * factory keeps pointers to the context and the shelf, so both must outlive the registry's use of
 * them. openForImport hands a file to the import window.
 */
#include "custom/CustomWindows.h"

#include "app/AppContext.h"
#include "custom/CustomMain.h"
#include "custom/frmBanks.h"
#include "custom/frmImport.h"
#include "ui/WindowNames.h"

namespace norvane::custom {

void registerCustomWindows(app::AppContext& context, Shelf& shelf)
{
    app::AppContext* c = &context;
    Shelf* s = &shelf;
    context.windows.add(ui::kMainWindow, [c, s] { return std::make_unique<CustomMain>(*c, *s); });
    context.windows.add(kImportWindow, [c, s] { return std::make_unique<frmImport>(*c, *s); });
    context.windows.add(kBanksWindow, [c, s] { return std::make_unique<frmBanks>(*c, *s); });
}

void openForImport(app::AppContext& context, const std::filesystem::path& file)
{
    context.windows.instanceAs<frmImport>(kImportWindow).open(file);
}

} // namespace norvane::custom
