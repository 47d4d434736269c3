// SPDX-License-Identifier: MIT
// Lists: the string list, the combo box (silent for code, OnChange for a user's pick) and
// the radio group (OnClick iff the index changes, for code and user).
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include "StdCtrlsFixture.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/StdCtrls.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;

namespace {

// Tests the string list on its own, then drives a combo box and a radio group both through their
// setters and through the Qt widgets that show them. Each fixture fills its control in SetUp and
// attaches the event recorder last, so the log starts with nothing from the filling. A test then
// compares three views that have to agree: the logged events, the index or text of the control,
// and the state of the widget. Tests that type activate the window and give the control the focus
// first.
std::vector<std::string> All(const TStrings& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.Count(); ++i) out.push_back(s.Strings(i));
    return out;
}

// ---- String list -----------------------------------------------------------------------

TEST(StringList, KeepsOrderFindsIgnoringCaseAndReportsEachChange) {
    TStringList list;
    int changes = 0;
    // The handler is in place before the first Add, so the count covers the whole test: two Adds,
    // one Insert and one Delete make 4, and storing a text the item already has adds nothing.
    list.OnChange = [&] { ++changes; };
    EXPECT_EQ(list.Add("lsLowered"), 0);
    EXPECT_EQ(list.Add("lsNormal"), 1);
    list.Insert(0, "first");
    EXPECT_EQ(All(list), (std::vector<std::string>{"first", "lsLowered", "lsNormal"}));
    EXPECT_EQ(list.IndexOf("LSNORMAL"), 2);
    EXPECT_EQ(list.IndexOf("lsRaised"), -1);
    list.SetStrings(0, "first");  // same text: no change
    list.Delete(0);
    EXPECT_EQ(changes, 4);
    list.Clear();
    // Clearing a list that is already empty is no change, so the two calls together take the count
    // from 4 to 5.
    list.Clear();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, BadIndexesRaiseAndLeaveTheListAlone) {
    TStringList list;
    list.Add("a");
    // With one item, 0 is the sole readable index. The insertion at 2 is refused as well, as it
    // lies beyond even the place just after the last item.
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_THROW(list.Strings(-1), EStringListError);
    EXPECT_THROW(list.Delete(3), EStringListError);
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    EXPECT_THROW(list.SetStrings(1, "x"), EStringListError);
    EXPECT_EQ(All(list), std::vector<std::string>{"a"});
}

TEST(StringList, AssignCopiesWithOneChangeAndRefusesOtherClasses) {
    TStringList source, target;
    // Both kinds of line end separate items, and the line end after the last item does not start
    // an empty fourth one.
    source.SetText("lsp3Point\nlspArrow\r\nlspDiamond\n");
    EXPECT_EQ(All(source), (std::vector<std::string>{"lsp3Point", "lspArrow", "lspDiamond"}));
    target.Add("old");
    int changes = 0;
    target.OnChange = [&] { ++changes; };
    target.Assign(&source);
    EXPECT_EQ(All(target), All(source));
    // Dropping "old" and taking over three items counts as a single change, so a handler does not
    // see the half-filled list.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(target.Equals(&source));
    TFont font;
    // A font cannot be turned into strings. The refusal comes before the target is touched, which
    // is why its three items are still there afterwards.
    EXPECT_THROW(target.Assign(&font), EConvertError);
    EXPECT_EQ(target.Count(), 3);
}

TEST(StringList, SortedListKeepsItsOrder) {
    TStringList list;
    for (const char* s : {"lspTriangle", "lsp3Point", "LSPARROW", "lspArrow"}) list.Add(s);
    // Sorting ignores case: "LSPARROW" and "lspArrow" rank as equals, stay in the order they were
    // added, and both follow "lsp3Point" because a digit sorts before a letter.
    list.SetSorted(true);
    EXPECT_EQ(All(list), (std::vector<std::string>{"lsp3Point", "LSPARROW", "lspArrow", "lspTriangle"}));
    // Add picks the place itself in a sorted list: after the two arrows at 1 and 2, before the
    // triangle, hence 3.
    EXPECT_EQ(list.Add("lspDiamond"), 3);
    // A caller's chosen position could break the order, so Insert is refused and the count stays
    // at four items plus the one added.
    EXPECT_THROW(list.Insert(0, "zzz"), EStringListError);
    EXPECT_EQ(list.Count(), 5);
}

// ---- Combo box -------------------------------------------------------------------------

class ComboTest : public lxtest::StdCtrlsFixture {
public:
    void SetUp() override {
        StdCtrlsFixture::SetUp();
        combo = Make<TComboBox>(120, 92, 145, 24);
        combo->SetStyle(csDropDownList);
        for (const char* s : {"lsLowered", "lsNormal", "lsRaised"}) combo->Items()->Add(s);
        // The text of an entry is built when the event arrives, so the log also proves that index
        // and text are already up to date inside the handler, as in "2 lsRaised".
        combo->SetOnChange(log.Recorder([this] { return IntToStr(combo->ItemIndex()) + " " + combo->Text(); }));
    }
    QComboBox* Box() const { return qobject_cast<QComboBox*>(WidgetOf(combo)); }

    TComboBox* combo = nullptr;
    lxtest::EventLog log;
};

TEST_F(ComboTest, CodeSettingItemIndexNeverRaisesAnything) {
    // The rows run one after another on the same combo box, so each starts from the result of the
    // row above. The repeated 1 sets the present index again. 7 and -5 both end at -1: an index
    // outside the three items clears the selection and is not moved to the nearest item.
    const struct {
        int set;
        int index;
        const char* text;
    } rows[] = {{1, 1, "lsNormal"}, {1, 1, "lsNormal"}, {2, 2, "lsRaised"}, {-1, -1, ""},
                {7, -1, ""},        {-5, -1, ""},       {0, 0, "lsLowered"}};
    for (const auto& r : rows) {
        combo->SetItemIndex(r.set);
        EXPECT_EQ(combo->ItemIndex(), r.index) << r.set;
        EXPECT_EQ(combo->Text(), r.text) << r.set;
        EXPECT_EQ(Box()->currentIndex(), r.index) << r.set;
    }
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ComboTest, UserPickByKeyboardRaisesChange) {
    // Setting the start by code logs nothing, so the one entry expected below can come only from
    // the key.
    combo->SetItemIndex(1);
    Activate();
    combo->SetFocus();
    QTest::keyClick(Box(), Qt::Key_Down);
    EXPECT_EQ(log.entries, std::vector<std::string>{"2 lsRaised"});
    EXPECT_EQ(combo->ItemIndex(), 2);
}

TEST_F(ComboTest, UserPickFromTheOpenListRaisesChange) {
    combo->SetItemIndex(1);
    Activate();
    combo->SetFocus();
    Box()->showPopup();
    QAbstractItemView* view = Box()->view();
    // The open list is a window of its own. Its rows have dependable positions only once it is on
    // screen, so the click has to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect row = view->visualRect(view->model()->index(0, 0));
    // visualRect gives coordinates of the viewport, so the click goes to the viewport and not to
    // the view around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(log.entries, std::vector<std::string>{"0 lsLowered"});
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(Box()->currentIndex(), 0);
}

TEST_F(ComboTest, SelectionSurvivesListChangesWhileItsIndexExists) {
    combo->SetItemIndex(2);
    combo->Items()->Add("extra");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(Box()->count(), 4);
    // Removing "extra" at 3 leaves the selection at 2 alone. The next Delete leaves two items,
    // index 2 no longer exists, and the selection is cleared without an event.
    combo->Items()->Delete(3);
    combo->Items()->Delete(2);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(Box()->currentIndex(), -1);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ComboTest, TextSetByCodeSelectsTheMatchingItemOfAPickOnlyList) {
    // The match ignores case, and Text then returns the item's own spelling. A text that matches
    // no item clears the selection, since this style has no place for free text.
    combo->SetText("LSRAISED");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "lsRaised");
    combo->SetText("nothing like it");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ComboTest, ListPropertiesReachTheWidget) {
    EXPECT_EQ(combo->DropDownCount(), 8);
    EXPECT_EQ(Box()->maxVisibleItems(), 8);
    EXPECT_FALSE(combo->Sorted());
    EXPECT_FALSE(Box()->isEditable());
    combo->SetDropDownCount(3);
    combo->SetItemHeight(22);
    EXPECT_EQ(Box()->maxVisibleItems(), 3);
    // The row height is asked of the delegate, which is where the drop-down list gets it from.
    QStyleOptionViewItem option;
    EXPECT_EQ(Box()->itemDelegate()->sizeHint(option, Box()->model()->index(0, 0)).height(), 22);
    // A height of 0 is ignored and the earlier 22 stays.
    combo->SetItemHeight(0);
    EXPECT_EQ(combo->ItemHeight(), 22);
    // The item goes to the end at first. Turning on sorting has to reorder the widget's rows too,
    // which brings it to row 0.
    combo->Items()->Add("aaa");
    combo->SetSorted(true);
    EXPECT_EQ(Box()->itemText(0), "aaa");
}

TEST_F(ComboTest, EditableStyleRaisesChangeWhenTheUserTypes) {
    combo->SetStyle(csDropDown);
    ASSERT_TRUE(Box()->isEditable());
    Activate();
    combo->SetFocus();
    QTest::keyClicks(Box(), "ls");
    // There is one event for each key. The index stays -1 although "ls" begins all three items,
    // because only a whole item counts as a match and nothing is completed for the user.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"-1 l", "-1 ls"}));
    combo->SetText("lsNormal");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(ComboTest, TypingInTheMiddleOfAnEditableComboKeepsTheCursor) {
    combo->SetStyle(csDropDown);
    combo->SetText("abcd");
    Activate();
    combo->SetFocus();
    // The cursor stands between "a" and "b". If the control wrote its text back to the widget
    // after the first key, the cursor would jump to the end and the result would be "aXbcdY".
    Box()->lineEdit()->setCursorPosition(1);
    QTest::keyClicks(Box(), "XY");
    EXPECT_EQ(combo->Text(), "aXYbcd");
    EXPECT_EQ(Box()->currentText().toStdString(), "aXYbcd");
}

// The 255 characters of the edit field are counted as characters, not UTF-16 units: a
// paste of 300 flags keeps the first 255 whole, in the object and in the widget.
TEST_F(ComboTest, AnEditableComboKeeps255WholeCharactersOfAPaste) {
    combo->SetStyle(csDropDown);
    combo->SetText("");
    Activate();
    combo->SetFocus();
    std::string flags, kept;
    for (int i = 0; i < 300; ++i) {
        // One flag is two code points, which take 4 UTF-16 units or 8 bytes of UTF-8. The 255
        // flags kept are therefore 1020 units, while a limit of 255 units would end inside the
        // 64th flag.
        flags += "\U0001F1E9\U0001F1EA";
        if (i < 255) kept += "\U0001F1E9\U0001F1EA";
    }
    Box()->lineEdit()->insert(QString::fromStdString(flags));
    // Comparing inside EXPECT_TRUE keeps a failure short: it prints the sizes and not two texts of
    // about 2000 bytes.
    EXPECT_TRUE(combo->Text() == kept) << combo->Text().size() << " bytes";
    EXPECT_TRUE(Box()->currentText().toStdString() == kept) << Box()->currentText().size() << " UTF-16 units";
    // Once full, typing changes nothing, in the widget either.
    Box()->lineEdit()->end(false);
    QTest::keyClicks(Box(), "x");
    EXPECT_TRUE(combo->Text() == kept) << combo->Text().size() << " bytes";
    EXPECT_TRUE(Box()->currentText().toStdString() == kept) << Box()->currentText().size() << " UTF-16 units";
}

// ---- Radio group -----------------------------------------------------------------------

class RadioTest : public lxtest::StdCtrlsFixture {
public:
    void SetUp() override {
        StdCtrlsFixture::SetUp();
        group = Make<TRadioGroup>(264, 12, 109, 73);
        group->SetCaption("Inner Bevel");
        for (const char* s : {"bvLowered", "bvNone", "bvRaised"}) group->Items()->Add(s);
        group->SetOnClick(log.Recorder([this] { return IntToStr(group->ItemIndex()); }));
    }
    // Sorting by height on screen makes position i in the result the button of item i, whatever
    // order Qt lists the children in. This relies on the group having one column.
    std::vector<QRadioButton*> Buttons() const {
        std::vector<QRadioButton*> out;
        for (auto* b : WidgetOf(group)->findChildren<QRadioButton*>()) out.push_back(b);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return out;
    }
    // Gives the checked button's index, -1 for none and -2 for more than one, so two checked
    // buttons cannot pass for a valid index.
    int Checked() const {
        auto buttons = Buttons();
        int found = -1;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) found = found == -1 ? int(i) : -2;
        return found;
    }

    TRadioGroup* group = nullptr;
    lxtest::EventLog log;
};

// One row of the table: the index set beforehand, the action, the events it has to log, and the
// index that control and buttons must both show afterwards.
struct RadioCase {
    const char* name;
    int start;
    std::function<void(RadioTest*)> act;
    std::vector<std::string> events;
    int index;
};

TEST_F(RadioTest, ClickIffTheIndexChanges) {
    auto clickItem = [](int i) {
        // The button is looked up when the action runs, not when the table is built. The point
        // lies near the left edge, on the round mark, as Qt may not accept a click on the empty
        // space beside the caption.
        return [i](RadioTest* t) { QTest::mouseClick(t->Buttons()[size_t(i)], Qt::LeftButton, {}, QPoint(6, 8)); };
    };
    // An index is first limited to -1..2 and then compared with the present one. So 9 from item 0
    // logs "2", while 3 with item 2 selected logs nothing.
    const RadioCase cases[] = {
        {"code selects", 0, [](RadioTest* t) { t->group->SetItemIndex(2); }, {"2"}, 2},
        {"code selects the selected item", 2, [](RadioTest* t) { t->group->SetItemIndex(2); }, {}, 2},
        {"code beyond the items is limited", 0, [](RadioTest* t) { t->group->SetItemIndex(9); }, {"2"}, 2},
        {"code below -1 is limited", 1, [](RadioTest* t) { t->group->SetItemIndex(-7); }, {"-1"}, -1},
        {"code limited to the present index", 2, [](RadioTest* t) { t->group->SetItemIndex(3); }, {}, 2},
        {"user clicks another item", 0, clickItem(1), {"1"}, 1},
        {"user clicks the selected item", 1, clickItem(1), {}, 1},
        {"user clicks with nothing selected", -1, clickItem(2), {"2"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group->SetItemIndex(c.start);
        // Moving to the start index can raise an event of its own, so the log is emptied after it
        // and before the action.
        log.entries.clear();
        c.act(this);
        EXPECT_EQ(log.entries, c.events);
        EXPECT_EQ(group->ItemIndex(), c.index);
        EXPECT_EQ(Checked(), c.index);
    }
}

TEST_F(RadioTest, ItemsStackTopToBottomInOneColumn) {
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->text().toStdString(), group->Items()->Strings(int(i)));
        EXPECT_EQ(buttons[i]->x(), buttons[0]->x());
        if (i > 0) {
            // QRect::bottom() is the last row of pixels inside the button, so buttons that touch
            // without a gap pass.
            EXPECT_GE(buttons[i]->y(), buttons[i - 1]->geometry().bottom());
        }
        EXPECT_LE(buttons[i]->geometry().bottom(), group->Height());
    }
}

TEST(RadioButtonCell, SharesTheHeightBelowTheCaption) {
    // 109 x 73 with a 16-pixel text line: 52 pixels for 3 rows of 17, starting at 17.
    const struct {
        int count, columns, index;
        TRect cell;
    } rows[] = {
        {3, 1, 0, {8, 17, 107, 34}},  {3, 1, 2, {8, 51, 107, 68}},  {4, 2, 1, {8, 43, 57, 69}},
        {4, 2, 2, {57, 17, 106, 43}}, {3, 9, 2, {74, 17, 107, 69}},  // never more columns than items
    };
    for (const auto& r : rows)
        EXPECT_EQ(RadioButtonCell(109, 73, 16, r.count, r.columns, r.index), r.cell)
            << r.count << " items, " << r.columns << " columns, item " << r.index;
    // Without items there is no cell to work out, and the result is the empty rectangle.
    EXPECT_EQ(RadioButtonCell(109, 73, 16, 0, 1, 0), TRect{});
}

TEST_F(RadioTest, FewerItemsMoveTheSelectionWithoutAnEvent) {
    group->SetItemIndex(2);
    log.entries.clear();
    // The selected last item goes and the selection moves to the new last one, where a combo box
    // would clear it. No click is logged even though the index changes from 2 to 1.
    group->Items()->Delete(2);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(Checked(), 1);
    EXPECT_EQ(Buttons().size(), 2u);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(RadioTest, IndexReadBeforeTheItemsIsKeptUntilLoadingEnds) {
    auto* loaded = new TRadioGroup(window.get());
    loaded->BeginLoading();
    // There are no items yet, so limiting the index now would turn it into -1. While loading it is
    // kept as given.
    loaded->SetItemIndex(2);
    EXPECT_EQ(loaded->ItemIndex(), 2);
    for (const char* s : {"bvLowered", "bvNone", "bvRaised"}) loaded->Items()->Add(s);
    loaded->EndLoading();
    EXPECT_EQ(loaded->ItemIndex(), 2);
    loaded->BeginLoading();
    // The limit is made up for when loading ends: 8 with three items becomes 2.
    loaded->SetItemIndex(8);
    loaded->EndLoading();
    EXPECT_EQ(loaded->ItemIndex(), 2);
}

}  // namespace
