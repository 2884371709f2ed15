// Each editor dialog as built: title, size, help context, centring, focus,
// and every view in insertion order with its kind, bounds, text, colour,
// range and label link, against the layouts the editors are drawn to.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editors/accuracy_dialog.h"
#include "editors/historic_dialog.h"
#include "editors/medals_dialog.h"
#include "editors/profile_dialog.h"
#include "editors/tour_dialog.h"
#include "editors/training_dialog.h"
#include "editors/victories_dialog.h"
#include "framework/button.h"
#include "framework/cluster.h"
#include "framework/label.h"
#include "framework/scroll_bar.h"
#include "support/expected_craft_labels.h"
#include "support/expected_tour_missions.h"
#include "widgets/attr_text.h"
#include "widgets/number_input.h"

using namespace framework;
using namespace widgets;
using namespace editors;

namespace {

// Actual and expected bounds both pass through here, so the printed form is part of the
// comparison. The order is left, top, right, bottom, and snprintf cuts a longer result off at the
// buffer's end.
std::string Box(const TRect& r) {
    char s[48];
    std::snprintf(s, sizeof s, "(%d, %d, %d, %d)", r.a.x, r.a.y, r.b.x, r.b.y);
    return s;
}
// Keeps a text of several rows on one line of a failure message: "A\rB" prints as A|B.
std::string Shown(const std::string& text) {  // a CR shows as |
    std::string out;
    for (char c : text) out += c == '\r' ? '|' : c;
    return out;
}
// The separator is put in front of an item once something is already there, so {"A", "B"} gives
// "A|B" and an empty list gives "".
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : "|") + i;
    return out;
}
// Pads to two upper-case digits, so 10 gives "0x0A". Colours and option masks must go through here
// on both sides to compare equal.
std::string Hex(int value) {
    char s[8];
    std::snprintf(s, sizeof s, "0x%02X", value);
    return s;
}

// The dialog line, then one line per view (the frame left out).
std::vector<std::string> Describe(const TDialog& d) {
    // View numbers count positions in this list. As the frame is not in it, inserting the frame
    // earlier or later shifts no number.
    std::vector<const TView*> views;
    for (const auto& v : d.subviews())
        if (!dynamic_cast<const TFrame*>(v.get())) views.push_back(v.get());
    // Turns a pointer into a 1-based position by identity. A null link, or a view outside the
    // list, gives "none" and so differs from an expected number.
    auto number = [&](const TView* v) {
        for (std::size_t i = 0; i < views.size(); ++i)
            if (views[i] == v) return std::to_string(i + 1);
        return std::string("none");
    };
    // The dialog takes index 0, so view n ends up at index n of the result.
    std::vector<std::string> out;
    // Comparing the masked options with the whole mask asks for every bit of ofCentered, so a
    // dialog centred along one axis prints "not centred".
    out.push_back("dialog \"" + d.title + "\" " + std::to_string(d.size.x) + "x" +
                  std::to_string(d.size.y) + " help " + std::to_string(d.helpCtx) +
                  ((d.options & ofCentered) == ofCentered ? " centred" : " not centred") +
                  " focus " + number(d.current) + " data " + std::to_string(d.dataSize()));
    for (const TView* v : views) {
        const std::string at = Box(v->getBounds());
        // The first cast that succeeds names the view, so the order of the branches matters: a
        // derived kind has to be asked for before its base, or it would be described as the base.
        if (auto* n = dynamic_cast<const TNumberInput*>(v)) {
            out.push_back("input " + at + " len " + std::to_string(n->maxLen) + " " +
                          std::to_string(n->minValue) + ".." + std::to_string(n->maxValue) +
                          " flags " + std::to_string(n->numFlags));
        } else if (auto* l = dynamic_cast<const TLabel*>(v)) {
            out.push_back("label " + at + " \"" + l->text() + "\" -> " + number(l->link));
        } else if (auto* a = dynamic_cast<const TAttrText*>(v)) {
            out.push_back("attr " + at + " " + Hex(a->attr) + " \"" + Shown(a->text()) + "\"");
        } else if (auto* s = dynamic_cast<const TStaticText*>(v)) {
            out.push_back("static " + at + " \"" + s->text() + "\"");
        } else if (auto* r = dynamic_cast<const TRadioButtons*>(v)) {
            out.push_back("radio " + at + " " + Joined(r->items()));
        } else if (auto* c = dynamic_cast<const TCheckBoxes*>(v)) {
            out.push_back("check " + at + " " + Joined(c->items()));
        } else if (auto* bar = dynamic_cast<const TScrollBar*>(v)) {
            // The options are printed for scroll bars because the profile's skill bar is expected
            // to be selectable, which its bounds would not show.
            out.push_back(std::string(bar->vertical() ? "vbar " : "hbar ") + at + " options " +
                          Hex(v->options));
        } else if (auto* b = dynamic_cast<const TButton*>(v)) {
            // A flag value other than default or normal prints " ?", which no expected button line
            // contains, so it fails the comparison.
            out.push_back("button " + at + " \"" + b->title + "\" " + std::to_string(b->command) +
                          (b->flags == bfDefault  ? " default"
                           : b->flags == bfNormal ? ""
                                                  : " ?"));
        } else {
            // No helper of Layout writes "other", so a view of an unknown kind shows up as a
            // mismatch instead of being passed over.
            out.push_back("other " + at);
        }
    }
    return out;
}

// The expected description, built view by view; each add gives the view's number.
struct Layout {
    // One line per view in insertion order, without the dialog line, which all() puts in front.
    std::vector<std::string> lines;
    std::string head;

    // The size after the push is the new view's 1-based number, matching the numbering in
    // Describe. Callers pass it on as a label's link.
    int add(std::string line) {
        lines.push_back(std::move(line));
        return static_cast<int>(lines.size());
    }
    // The wording must match Describe's input line to the character. Flags are fixed at 0, so an
    // input built with any flag set fails.
    int input(TRect r, int len, long lo, long hi) {
        return add("input " + Box(r) + " len " + std::to_string(len) + " " + std::to_string(lo) +
                   ".." + std::to_string(hi) + " flags 0");
    }
    // 2147483647 is the largest signed 32-bit value and has ten digits, which is why the length is
    // 10.
    int score(TRect r) { return input(r, 10, 0, 2147483647); }
    // An argument is evaluated before the call, so a control added inside the call to label()
    // comes before its label. With an empty layout, label(..., radio(...)) makes the radio view 1
    // and the label view 2, linked to 1.
    void label(TRect r, const std::string& text, int link) {
        add("label " + Box(r) + " \"" + text + "\" -> " + std::to_string(link));
    }
    int radio(TRect r, const std::vector<std::string>& items) {
        return add("radio " + Box(r) + " " + Joined(items));
    }
    int check(TRect r, const std::vector<std::string>& items) {
        return add("check " + Box(r) + " " + Joined(items));
    }
    // OK has to be inserted before Cancel. Cancel has normal flags, for which Describe adds no
    // word, so nothing follows its command number.
    void okCancel(TRect ok, TRect cancel) {
        add("button " + Box(ok) + " \"~O~k\" 10 default");
        add("button " + Box(cancel) + " \"~C~ancel\" 11");
    }
    // The text goes through Shown as in Describe, so callers pass real carriage returns.
    void attr(TRect r, int colour, const std::string& text) {
        add("attr " + Box(r) + " " + Hex(colour) + " \"" + Shown(text) + "\"");
    }
    // Spelt this way because static is a keyword.
    void statik(TRect r, const std::string& text) { add("static " + Box(r) + " \"" + text + "\""); }
    int hbar(TRect r, int options) { return add("hbar " + Box(r) + " options " + Hex(options)); }
    // The dialog line; the focus is the first input or cluster of the table.
    std::vector<std::string> all(const std::string& title, int w, int h, int help, int focus,
                                 std::size_t data) const {
        // "centred" is fixed text here, so a dialog that is not centred fails in each test that
        // uses this.
        std::vector<std::string> out{"dialog \"" + title + "\" " + std::to_string(w) + "x" +
                                     std::to_string(h) + " help " + std::to_string(help) +
                                     " centred focus " + std::to_string(focus) + " data " +
                                     std::to_string(data)};
        // Appending after the dialog line keeps view n at index n, in step with Describe.
        out.insert(out.end(), lines.begin(), lines.end());
        return out;
    }
};

// Takes the dialog over and destroys it on return, so a caller must be done with raw pointers into
// it.
void ExpectLayout(std::unique_ptr<TDialog> built, const std::vector<std::string>& want) {
    ASSERT_NE(built, nullptr);
    const std::vector<std::string> got = Describe(*built);
    // Runs to the longer of the two lists, so a view too few and a view too many are both
    // reported. EXPECT keeps going after a mismatch, which lists the remaining differences in one
    // run.
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        EXPECT_EQ(i < got.size() ? got[i] : "(missing)", i < want.size() ? want[i] : "(extra)")
            << "view " << i;
    }
}

// The tour tests share these items. There are four of them, and the tours' status clusters are
// four rows high.
const std::vector<std::string> kStatusItems{"Inactive", "Active", "Incomplete", "Complete"};

TEST(EditorLayout, Profile) {
    Layout e;
    // The cluster is added first as an argument, so it is view 1, its label is view 2, and the
    // expected focus of 1 is the cluster.
    e.label({2, 2, 10, 3}, "~S~tatus:", e.radio({3, 3, 17, 6}, {"Active", "Captured", "Killed"}));
    e.label({2, 7, 8, 8}, "~R~ank:",
            e.radio({3, 8, 23, 14}, {"Flight Cadet", "Flight Officer", "Lieutenant", "Captain",
                                     "Commander", "General"}));
    // The label links to a scroll bar, which has to be selectable to take the focus.
    e.label({18, 2, 25, 3}, "Skill:", e.hbar({19, 3, 60, 4}, ofSelectable | ofFirstClick));
    e.label({24, 6, 45, 7}, "~T~our of Duty Points:", e.input({46, 6, 58, 7}, 10, 0, 2147483647));
    e.okCancel({35, 12, 47, 14}, {47, 12, 59, 14});
    // 6 + 28 + 7 characters make 41, the width of the box from 19 to 60. That puts "Rookie" under
    // the left end of the bar and "Top Ace" under its right end.
    e.attr({19, 4, 60, 5}, 0x79, "Rookie" + std::string(28, ' ') + "Top Ace");
    TProfileDialog made = MakeProfileDialog();
    // Both checks on the bar must come before the dialog is moved away: afterwards made.dialog is
    // null, and ExpectLayout destroys the dialog.
    ASSERT_NE(made.skillBar, nullptr);
    EXPECT_EQ(made.skillBar->owner, made.dialog.get()) << "the bar handed back is the dialog's";
    // The data sizes expected in these tests agree on two bytes per cluster and four per input.
    // Here two clusters and one input give 2 + 2 + 4 = 8.
    ExpectLayout(std::move(made.dialog), e.all("General Pilot Profile", 63, 16, 2020, 1, 8));
}

TEST(EditorLayout, Medals) {
    Layout e;
    // The number is kept in a variable because the label that needs it is added afterwards. Seven
    // items fill the seven rows from 3 to 10.
    const int medals =
        e.check({4, 3, 29, 10},
                {"Corellian Cross", "Mantooine Medallion", "Star of Alderaan", "Shield of Yavin",
                 "Talons of Hoth", "** Future Medal **", "** Future Medal **"});
    e.label({3, 2, 24, 3}, "Tour of Duty ~M~edals:", medals);
    const int crescent =
        e.radio({31, 3, 52, 10}, {"None", "Plain Crescent", "Bronze Cluster", "Silver Talons",
                                  "Silver Scimitar", "Golden Wings", "Diamond Eyes"});
    e.label({30, 2, 48, 3}, "~K~alidor Crescent:", crescent);
    e.okCancel({16, 11, 28, 13}, {28, 11, 40, 13});
    // Two clusters of two bytes make the 4 bytes of data.
    ExpectLayout(MakeMedalsDialog(), e.all("Medals", 55, 14, 2030, 1, 4));
}

TEST(EditorLayout, ProvingGrounds) {
    Layout e;
    // The last two labels have no tildes and so no hot key.
    const char* labels[6] = {"~X~-wing", "~Y~-wing", "~A~-wing",
                             "~B~-wing", "Reserved", "Reserved"};
    for (int r = 0; r < 6; ++r) {
        const int y = 6 + r;
        const int level = e.input({12, y, 16, y + 1}, 2, 0, 99);
        // The box is one column wider than the visible text. "X-wing" has 6 characters and ends at
        // 2 + 7 = 9, "Reserved" has 8 and ends at 2 + 9 = 11.
        e.label({2, y, r < 4 ? 9 : 11, y + 1}, labels[r], level);
        // The score has no label of its own. Each row adds level, label and score in that order,
        // so the levels are views 1, 4, 7 and so on.
        e.score({17, y, 29, y + 1});
    }
    e.okCancel({3, 13, 15, 15}, {16, 13, 28, 15});
    e.statik({3, 2, 28, 3}, "Completed Training Levels");
    e.attr({3, 4, 29, 5}, 0x0B, "Fighter  LVL  Scores");
    // Twelve inputs of four bytes give 48.
    ExpectLayout(MakeTrainingDialog(), e.all("Proving Grounds", 32, 16, 2010, 1, 48));
}

TEST(EditorLayout, HistoricMissions) {
    const std::vector<std::vector<std::string>> names{
        {"Dev's Sidestep", "Wingmen", "Sats", "Beat the Odds", "Mon Calamari", "Farlander's 1st"},
        {"Commerce Raid", "Gunnery Practice", "CRV Karinne", "Kessel", "Mytus VII", "Capture"},
        {"Depot Raid", "Squad Training", "Intercept T/B", "Attack Run", "Protect Fighters",
         "Deep Space Recon"},
        {"Proj. Shantipole", "Assault Convoy", "Capture Priam", "Attack on Shrike",
         "D-Star Surface", "D-Star Trench"}};
    // scoreLeft and top place the six score inputs, one on the row of each mission in the cluster.
    struct Block {
        TRect cluster, label;
        const char* text;
        int scoreLeft, top;
    };
    // The order is insertion order: left then right in the upper half, then the same in the lower
    // half. The names above must stand in the same order.
    const Block blocks[4] = {{{6, 3, 28, 9}, {2, 2, 9, 3}, "~X~-wing", 29, 3},
                             {{44, 3, 66, 9}, {40, 2, 47, 3}, "~Y~-wing", 67, 3},
                             {{6, 11, 28, 17}, {2, 10, 9, 11}, "~A~-wing", 29, 11},
                             {{44, 11, 66, 17}, {40, 10, 47, 11}, "~B~-wing", 67, 11}};
    Layout e;
    for (int c = 0; c < 4; ++c) {
        const Block& b = blocks[c];
        // Each block adds a cluster, a label and six inputs, so the clusters are views 1, 9, 17
        // and 25.
        const int cluster = e.check(b.cluster, names[std::size_t(c)]);
        e.label(b.label, b.text, cluster);
        for (int i = 0; i < 6; ++i)
            e.input({b.scoreLeft, b.top + i, b.scoreLeft + 8, b.top + 1 + i}, 6, 0, 2147483647);
    }
    e.okCancel({52, 18, 64, 20}, {64, 18, 76, 20});
    // Each box is 2 columns by 6 rows, so the twelve characters wrap into "1." to "6.", one beside
    // each mission.
    for (TRect r :
         {TRect(3, 3, 5, 9), TRect(41, 3, 43, 9), TRect(3, 11, 5, 17), TRect(41, 11, 43, 17)})
        e.attr(r, 0x0A, "1.2.3.4.5.6.");
    // The size is 4 clusters of two bytes plus 24 inputs of four, 8 + 96 = 104. This is the one
    // dialog here expected to have help context 0.
    ExpectLayout(MakeHistoricDialog(),
                 e.all("Historic Combat Mission Completes/Scores", 78, 21, 0, 1, 104));
}

TEST(EditorLayout, WeaponsAccuracy) {
    Layout e;
    // Adds the input and then its label, though the label's text is read last. The lower bound is
    // 0 in each row.
    auto row = [&](TRect input, int len, long hi, TRect label, const char* text) {
        e.label(label, text, e.input(input, len, 0, hi));
    };
    // 65535 is the largest 16-bit value and has five digits, hence length 5. The box is two
    // columns wider, 33 - 26 = 7.
    row({26, 2, 33, 3}, 5, 65535, {2, 2, 23, 3}, "TOD Space Victories:");
    row({26, 3, 33, 4}, 5, 65535, {2, 3, 25, 4}, "TOD Surface Victories:");
    row({26, 4, 33, 5}, 5, 65535, {2, 4, 18, 5}, "TOD Craft Lost:");
    // Ten digits are allowed in a box of the same 7 columns, so a long number does not fit in view
    // whole.
    row({22, 7, 29, 8}, 10, 2147483647, {2, 7, 16, 8}, "Lasers fired:");
    row({43, 7, 50, 8}, 10, 2147483647, {30, 7, 42, 8}, "Craft Hits:");
    row({65, 7, 72, 8}, 10, 2147483647, {51, 7, 64, 8}, "Ground Hits:");
    row({22, 8, 29, 9}, 5, 65535, {2, 8, 21, 9}, "Projectiles fired:");
    row({43, 8, 50, 9}, 5, 65535, {30, 8, 42, 9}, "Craft Hits:");
    row({65, 8, 72, 9}, 5, 65535, {51, 8, 64, 9}, "Ground Hits:");
    e.okCancel({48, 2, 60, 4}, {60, 2, 72, 4});
    // Nine inputs of four bytes give 36.
    ExpectLayout(MakeAccuracyDialog(), e.all("TOD Weapons Accuracy", 74, 11, 2050, 1, 36));
}

TEST(EditorLayout, SpaceVictories) {
    const auto& labels = kExpectedCraftLabels;
    Layout e;
    for (int k = 0; k < 24; ++k) {
        // The crafts run down the left column first and then the right. Craft 13 lands on row 5 +
        // 13 % 12 = 6 with right set, beside craft 1.
        const int y = 5 + k % 12;
        const int w = static_cast<int>(std::string(labels[k]).size()) + 1;
        const bool right = k >= 12;
        // Kills and captures are limited to 32767, half the range of the 16-bit counts in the
        // accuracy dialog.
        const int kills = e.input({right ? 57 : 21, y, right ? 64 : 28, y + 1}, 5, 0, 32767);
        e.label({right ? 38 : 2, y, (right ? 38 : 2) + w, y + 1}, labels[k], kills);
        e.input({right ? 65 : 29, y, right ? 72 : 36, y + 1}, 5, 0, 32767);
    }
    e.okCancel({49, 18, 61, 20}, {61, 18, 73, 20});
    // The text ends in a blank and is 21 characters long for a box of 20 columns. What is compared
    // is the text as held, so the blank counts.
    e.attr({3, 2, 23, 3}, 0x0A, "TOD Space Victories: ");
    // The heading is 34 characters, exactly its box. The second one stands 36 columns to the
    // right, the same distance as between the two columns of inputs.
    e.attr({3, 4, 37, 5}, 0x0C, "Craft             Kills   Captured");
    e.attr({39, 4, 73, 5}, 0x0C, "Craft             Kills   Captured");
    // 24 crafts with two inputs of four bytes each give 192.
    ExpectLayout(MakeVictoriesDialog(), e.all("TOD Space Victories", 76, 21, 2060, 1, 192));
}

// A carriage return goes between rows and not after the last one, so rows 1 to 3 give two of them.
std::string Names(int tour, int first, int last) {  // rows first..last, 1-based
    const auto missions = ExpectedTourMissions(tour);
    std::string out;
    for (int r = first; r <= last; ++r)
        out += (r == first ? "" : "\r") + missions[std::size_t(r - 1)].name;
    return out;
}

// The two operation inputs with their labels.
void Operations(Layout& e, TRect highest, TRect highestLabel, int m) {
    // The inputs become views 1 and 3 with their labels at 2 and 4, so this has to be called first
    // for the focus to be 1. The upper bound m is the tour's highest operation number.
    e.label({2, 2, 28, 3}, "Last ~C~ompleted Operation:", e.input({29, 2, 33, 3}, 2, 0, m));
    e.label(highestLabel, "Highest Op. in ~H~istoric Missions:", e.input(highest, 2, 0, m));
}

TEST(EditorLayout, SingleColumnTours) {
    struct Tour {
        // In order: tour index from 0, highest operation number, number of score rows, dialog
        // height.
        int t, m, n, h;
        const char* title;
        const char* numbers;
        int split;  // last row of the first name text
    };
    const Tour tours[] = {
        {0, 12, 12, 19, "Tour of Duty I", "010203040506070809101112", 9},
        {1, 12, 12, 19, "Tour of Duty II", "010203040506070809101112", 9},
        {2, 14, 14, 21, "Tour of Duty III", "0102030405060708091011121314", 10},
    };
    for (const Tour& tour : tours) {
        SCOPED_TRACE(tour.title);
        Layout e;
        Operations(e, {37, 3, 41, 4}, {2, 3, 36, 4}, tour.m);
        e.label({47, 3, 55, 4}, "~S~tatus:", e.radio({48, 4, 64, 8}, kStatusItems));
        // r starts at 1, so the first score stands on row 5, level with the top of the number and
        // name texts.
        for (int r = 1; r <= tour.n; ++r) e.score({37, 4 + r, 46, 5 + r});
        // The tour of 14 rows is two rows taller, and its buttons move down by the same two.
        const int buttons = tour.n == 12 ? 13 : 15;
        e.okCancel({52, buttons, 64, buttons + 2}, {52, buttons + 2, 64, buttons + 4});
        e.attr({3, 5, 5, 5 + tour.n}, 0x0C, tour.numbers);
        // The two name texts must meet without a gap: with a split at 9 of 12, the first covers
        // rows 5 to 14 and the second 14 to 17, ends excluded.
        e.attr({6, 5, 36, 5 + tour.split}, 0x0A, Names(tour.t, 1, tour.split));
        e.attr({6, 5 + tour.split, 36, 5 + tour.n}, 0x0A, Names(tour.t, tour.split + 1, tour.n));
        // Two operation inputs and the status cluster take 8 + 2 = 10 bytes, and each score adds
        // 4: 58 for 12 rows, 66 for 14. Help contexts go up by ten per tour.
        ExpectLayout(MakeTourDialog(tour.t), e.all(tour.title, 67, tour.h, 2070 + 10 * tour.t, 1,
                                                   std::size_t(10 + 4 * tour.n)));
    }
}

TEST(EditorLayout, WideTours) {
    struct Tour {
        int t;
        const char* title;
        const char* numbers1;
        int split;  // last row of the first name text
        const char* numbers2;
    };
    // Two characters stand for each row, with "--" on a row that has no number but still has a
    // score. 30 characters fill the left column's 15 rows and 18 the right column's 9.
    const Tour tours[] = {
        {3, "Tour of Duty IV", "010203040506--0708--09101112--", 12, "13141516--17181920"},
        {4, "Tour of Duty V", "0102030405060708091011--121314", 10, "--151617--181920--"},
    };
    for (const Tour& tour : tours) {
        SCOPED_TRACE(tour.title);
        Layout e;
        // The 24 rows hold 20 numbered operations and 4 dashed rows, so the limit is 20 and not
        // 24.
        Operations(e, {70, 2, 74, 3}, {35, 2, 69, 3}, 20);
        for (int i = 0; i < 15; ++i) e.score({30, 4 + i, 39, 5 + i});
        // The right column stops at row 13, which leaves room for the status cluster and the
        // buttons below it.
        for (int j = 0; j < 9; ++j) e.score({70, 4 + j, 79, 5 + j});
        e.label({43, 14, 51, 15}, "~S~tatus:", e.radio({44, 15, 60, 19}, kStatusItems));
        e.okCancel({65, 15, 77, 17}, {65, 17, 77, 19});
        e.attr({1, 4, 3, 19}, 0x0C, tour.numbers1);
        e.attr({4, 4, 29, 4 + tour.split}, 0x0A, Names(tour.t, 1, tour.split));
        // Row numbers passed to Names count on across both columns, so the left column ends at 15
        // and the right one starts at 16.
        e.attr({4, 4 + tour.split, 29, 19}, 0x0A, Names(tour.t, tour.split + 1, 15));
        e.attr({41, 4, 43, 13}, 0x0C, tour.numbers2);
        e.attr({44, 4, 69, 13}, 0x0A, Names(tour.t, 16, 24));
        // 10 bytes as in the other tours plus 24 scores of four, 106.
        ExpectLayout(MakeTourDialog(tour.t), e.all(tour.title, 80, 21, 2070 + 10 * tour.t, 1, 106));
    }
}

TEST(EditorLayout, NumbersOnlyTours) {
    const char* titles[3] = {"Tour of Duty VI", "Tour of Duty VII", "Tour of Duty VIII"};
    // t is the tour index from 0, so t - 5 picks the title, and tour 5 has help context 2120.
    for (int t = 5; t < 8; ++t) {
        SCOPED_TRACE(titles[t - 5]);
        Layout e;
        Operations(e, {37, 3, 41, 4}, {2, 3, 36, 4}, 25);
        e.label({32, 5, 40, 6}, "~S~tatus:", e.radio({33, 6, 49, 10}, kStatusItems));
        for (int r = 1; r <= 13; ++r) e.score({6, 4 + r, 15, 5 + r});
        // Subtracting 9 brings the second column back to the top: score 14 stands on row 5 like
        // score 1, and score 25 on row 16.
        for (int r = 14; r <= 25; ++r) e.score({21, r - 9, 30, r - 8});
        e.okCancel({35, 12, 47, 14}, {35, 14, 47, 16});
        // 13 two-digit numbers fill rows 5 to 17 and the next text's 12 fill rows 5 to 16. There
        // are no name texts in these tours.
        e.attr({3, 5, 5, 18}, 0x0C, "01020304050607080910111213");
        e.attr({18, 5, 20, 17}, 0x0C, "141516171819202122232425");
        // 10 bytes plus 25 scores of four give 110.
        ExpectLayout(MakeTourDialog(t), e.all(titles[t - 5], 52, 20, 2070 + 10 * t, 1, 110));
    }
}

}  // namespace
