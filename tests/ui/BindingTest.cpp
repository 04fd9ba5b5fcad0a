// Bound controls: they show the current row; an updatable view writes their edits when the
// row pointer moves or on update; a read-only view never writes.
#include "store/BoundView.h"
#include "tests/support/FixtureStore.h"
#include "ui/Binding.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

class BoundControls : public ::testing::Test {
protected:
    // Row 1 has correctanswer1 ticked; row 2 keeps every mark at its default, which the tests
    // expect to read as unticked.
    BoundControls()
    {
        FixtureQuestion first;
        first.id = 1;
        first.question = "First question";
        first.marks = {true, false, false, false};
        store.addQuestion(1, first);
        FixtureQuestion second;
        second.id = 2;
        second.question = "Second question";
        store.addQuestion(1, second);
    }

    // Each test calls refresh before reading the controls.
    std::unique_ptr<store::BoundView> view(store::BoundView::Mode mode)
    {
        auto v = std::make_unique<store::BoundView>(store.dir(), store.fileName(), mode);
        v->setRecordSource("RAV_Exam1");
        return v;
    }
    // Reads straight from the file, past the view, so a test sees what was written rather than
    // what is shown; the flag comes back as the text "1" or "0".
    std::string flag(int id) const
    {
        return store.column("SELECT correctanswer1 FROM RAV_Exam1 WHERE ID = " + std::to_string(id)).front();
    }

    FixtureStore store{"quon09.mdb", 1};
    // parent is declared before the controls it owns, so they are destroyed first; otherwise
    // parent would delete them and their own destructors would run again.
    QWidget parent;
    ui::TextBox question{&parent, ui::TextBoxKind::MultiLine};
    QLabel label{&parent};
    QCheckBox check{&parent};
    ui::OptionButton option{&parent};
};

TEST_F(BoundControls, ShowTheCurrentRowAndFollowTheRowPointer)
{
    auto v = view(store::BoundView::Mode::ReadOnly);
    ui::Binding binding(*v);
    binding.bind(question, "question");
    // A field name qualified with its table binds as well as a bare one.
    binding.bind(label, "RAV_Exam1.ID");
    binding.bind(check, "correctanswer1");
    // Two controls may bind the same field.
    binding.bind(option, "correctanswer1");

    v->refresh();
    EXPECT_EQ(question.text(), QStringLiteral("First question"));
    EXPECT_EQ(label.text(), QStringLiteral("1"));
    EXPECT_TRUE(check.isChecked());
    EXPECT_TRUE(option.isChecked());

    v->moveNext();
    EXPECT_EQ(question.text(), QStringLiteral("Second question"));
    EXPECT_FALSE(check.isChecked());
    EXPECT_FALSE(option.isChecked());

    v->moveNext(); // past the last row: no current row, the controls show nothing
    EXPECT_EQ(question.text(), QString());
    EXPECT_EQ(label.text(), QString());
}

TEST_F(BoundControls, AnUpdatableViewWritesEditsWhenThePointerMovesOrOnUpdate)
{
    auto v = view(store::BoundView::Mode::Updatable);
    ui::Binding binding(*v);
    binding.bind(check, "correctanswer1");
    binding.bind(question, "question");
    v->refresh();

    check.setChecked(false); // code changes count as edits, as clicks do
    question.setText(QStringLiteral("Edited"));
    EXPECT_EQ(flag(1), "1"); // not yet written
    v->moveNext();
    // Moving off row 1 writes both pending edits before the pointer leaves the row.
    EXPECT_EQ(flag(1), "0");
    EXPECT_EQ(store.column("SELECT question FROM RAV_Exam1 WHERE ID = 1").front(), "Edited");

    check.setChecked(true);
    // update writes the current row, row 2, without moving.
    v->update();
    EXPECT_EQ(flag(2), "1");
}

TEST_F(BoundControls, AReadOnlyViewNeverWrites)
{
    auto v = view(store::BoundView::Mode::ReadOnly);
    ui::Binding binding(*v);
    binding.bind(check, "correctanswer1");
    binding.bind(question, "question");
    v->refresh();

    check.setChecked(false);
    question.setText(QStringLiteral("Typed"));
    // In read-only mode neither moving nor update writes anything, and moveFirst shows row 1 again
    // as it is stored.
    v->moveNext();
    v->update();
    v->moveFirst();
    EXPECT_EQ(flag(1), "1");
    EXPECT_EQ(store.column("SELECT question FROM RAV_Exam1 WHERE ID = 1").front(), "First question");
    // Moving back shows the row as stored.
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(question.text(), QStringLiteral("First question"));
}

TEST_F(BoundControls, ARefusedChangeIsPutBackOnScreenAtOnce)
{
    // A read-only view refuses every control's change, however it came; an updatable view
    // refuses what a locked text box would change.
    auto readOnly = view(store::BoundView::Mode::ReadOnly);
    ui::Binding shown(*readOnly);
    shown.bind(check, "correctanswer1");
    shown.bind(question, "question");
    readOnly->refresh();
    // The setter's change is refused and reverted at once, not at the next move.
    check.setChecked(false);
    EXPECT_TRUE(check.isChecked());
    // The accessibility toggle is a separate route to a change and has to be refused too.
    QAccessible::queryAccessibleInterface(&check)->actionInterface()->doAction(
        QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(check.isChecked()) << "Toggle";
    question.setText(QStringLiteral("Typed"));
    EXPECT_EQ(question.text(), QStringLiteral("First question"));

    auto updatable = view(store::BoundView::Mode::Updatable);
    ui::TextBox locked(&parent, ui::TextBoxKind::SingleLine);
    locked.setLocked(true);
    ui::Binding edited(*updatable);
    edited.bind(locked, "question");
    updatable->refresh();
    locked.setText(QStringLiteral("Typed"));
    EXPECT_EQ(locked.text(), QStringLiteral("First question"));
    // The refused text leaves nothing pending, so a later move has nothing to write.
    EXPECT_FALSE(updatable->records().hasPendingEdit());
}

TEST_F(BoundControls, ShowingARowIsNoEdit)
{
    auto v = view(store::BoundView::Mode::Updatable);
    ui::Binding binding(*v);
    binding.bind(check, "correctanswer1");
    v->refresh();
    // Filling controls with a row's values must not count as an edit, or every move would write
    // unchanged values back.
    EXPECT_FALSE(v->records().hasPendingEdit());
    v->moveNext();
    EXPECT_FALSE(v->records().hasPendingEdit());
}

} // namespace
} // namespace norvane::testing
