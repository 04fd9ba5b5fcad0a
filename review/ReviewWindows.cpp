/*
 * Registers one BankReviewWindow factory for each bank from 1 to the profile's bankCount. Each
 * factory captures the context pointer and its bank number.
 */
#include "review/ReviewWindows.h"

#include "app/AppContext.h"
#include "review/BankReviewWindow.h"
#include "ui/WindowNames.h"

namespace norvane::review {

void registerReviewWindows(app::AppContext& context)
{
    app::AppContext* c = &context;
    for (int bank = 1; bank <= context.profile.bankCount; ++bank)
        context.windows.add(ui::bankReviewWindow(bank),
                            [c, bank] { return std::make_unique<BankReviewWindow>(*c, bank); });
}

} // namespace norvane::review
