/*
 * Builds one flat table that gives values of the pilot record a path, a reader and a writer, and
 * checks values against the limits of the dialogs. The Add functions fill the table once, in the
 * constructor; most readers and writers go through a dialog's fill and store functions, so a value
 * set here takes the same conversions as one set on screen. A caller finds a field by path, has
 * parse turn text into a checked number, and passes that to the field's set. The set functions
 * check nothing themselves, so the check must come first.
 */
#include "editors/record_fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <utility>
#include <variant>

#include "editors/historic_missions.h"
#include "editors/number_inputs.h"
#include "editors/tour_table.h"
#include "editors/transfer_records.h"
#include "pilot/code_tables.h"

using namespace pilot;

namespace editors {

namespace {

using TGet = std::function<std::int32_t(const TPilotRecord&)>;
using TSet = std::function<void(TPilotRecord&, std::int32_t)>;

// Leaves get and set empty. A caller must add them for every kind but Label, since calling an
// empty std::function throws.
TRecordField Field(std::string path, TFieldKind kind) {
    TRecordField f;
    f.path = std::move(path);
    f.kind = kind;
    return f;
}

std::string Indexed(std::string_view name, std::size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// A value of one transfer record: read from its fill, written through its
// store. Transfer records are packed, so a slot is read and written by value.
template <class Data, class Read, class Write>
void AddValue(std::vector<TRecordField>& out, TRecordField field, Data (*fill)(const TPilotRecord&),
              void (*store)(TPilotRecord&, const Data&), Read read, Write write) {
    // The lambdas outlive this call, so they capture the functions by value.
    field.get = [fill, read](const TPilotRecord& p) { return read(fill(p)); };
    field.set = [fill, store, write](TPilotRecord& p, std::int32_t v) {
        // The store takes a whole transfer record, so the other slots are filled from the pilot
        // first; a fresh Data would overwrite them with blanks.
        Data d = fill(p);
        write(d, v);
        store(p, d);
    };
    out.push_back(std::move(field));
}

// The reading and the writing lambda of one transfer record slot, named once;
// the record type comes from the fill they are paired with.
#define TALVEN_SLOT(slot)                                                           \
    [=](const auto& d) -> std::int32_t { return static_cast<std::int32_t>(slot); }, \
        [=](auto& d, std::int32_t v) {                                              \
            (slot) = static_cast<std::remove_cvref_t<decltype(slot)>>(v);           \
        }

TRecordField Label(std::string path, std::string_view text) {
    TRecordField f = Field(std::move(path), TFieldKind::Label);
    f.label = std::string(text);
    return f;
}

// The field keeps a span, not a copy, so codes must refer to a table that lives as long as the
// field.
TRecordField Code(std::string path, std::span<const std::string_view> codes) {
    TRecordField f = Field(std::move(path), TFieldKind::Code);
    f.codes = codes;
    return f;
}

// The input number is an index into what NumberInputs returns for this dialog and tour. It selects
// the limits and the message, while the slot given to AddValue selects the data, so the two must
// name the same control.
TRecordField Input(std::string path, TFieldDialog dialog, int input, int tour = 0) {
    TRecordField f = Field(std::move(path), TFieldKind::Number);
    f.dialog = dialog;
    f.input = input;
    f.tour = tour;
    return f;
}

// A check box: one bit of a cluster word, kept in the record as the byte held.
template <class Data, class Read, class Write>
void AddFlag(std::vector<TRecordField>& out, std::string path, Data (*fill)(const TPilotRecord&),
             void (*store)(TPilotRecord&, const Data&), Read read, Write write, unsigned bit,
             TGet held) {
    TRecordField f = Field(std::move(path), TFieldKind::Flag);
    f.held = std::move(held);
    f.get = [=](const TPilotRecord& p) { return (read(fill(p)) >> bit) & 1; };
    f.set = [=](TPilotRecord& p, std::int32_t v) {
        Data d = fill(p);
        // Only the one bit changes: from a word of 5, setting bit 1 gives 7 and clearing bit 2
        // gives 1.
        const std::int32_t mask = 1 << bit;
        write(d, v ? read(d) | mask : read(d) & ~mask);
        store(p, d);
    };
    out.push_back(std::move(f));
}

void AddProfile(std::vector<TRecordField>& out) {
    // TALVEN_SLOT expands to two arguments, the reading and the writing lambda, which is why the
    // call looks one short. Both capture by value, so in the loops below each field keeps its own
    // index.
    AddValue(out, Code("profile.status", kPilotStatusTexts), FillProfile, StoreProfile,
             TALVEN_SLOT(d.status));
    AddValue(out, Code("profile.rank", kRankTexts), FillProfile, StoreProfile, TALVEN_SLOT(d.rank));
    // The skill lives on a scroll bar outside the transfer record.
    TRecordField skill = Field("profile.skill", TFieldKind::Number);
    // With no dialog set, this field has no number input, and outOfRange falls back to the limit
    // kSkillMax.
    skill.get = [](const TPilotRecord& p) { return std::int32_t{p.skill.get()}; };
    skill.set = [](TPilotRecord& p, std::int32_t v) { p.skill = static_cast<std::uint16_t>(v); };
    out.push_back(std::move(skill));
    AddValue(out, Input("profile.todPoints", TFieldDialog::Profile, 0), FillProfile, StoreProfile,
             TALVEN_SLOT(d.todPoints));
}

void AddMedals(std::vector<TRecordField>& out) {
    for (std::size_t i = 0; i < kMedalCount; ++i) {
        const std::string at = Indexed("medals.tourOfDuty", i);
        out.push_back(Label(at + ".name", kMedalNames[i]));
        // Index i serves as name, bit and byte position at once: medal 2 is bit 2 of the word and
        // p.medals[2] in the record.
        AddFlag(out, at + ".awarded", FillMedals, StoreMedals, TALVEN_SLOT(d.medals), unsigned(i),
                [i](const TPilotRecord& p) { return std::int32_t{p.medals[i]}; });
    }
    AddValue(out, Code("medals.kalidorCrescent", kKalidorCrescentTexts), FillMedals, StoreMedals,
             TALVEN_SLOT(d.crescent));
}

void AddTraining(std::vector<TRecordField>& out) {
    for (std::size_t r = 0; r < kTrainingRowCount; ++r) {
        const std::string at = Indexed("training", r);
        // Level and score alternate in kTrainingInputs, so row 2 has its level at 4 and its score
        // at 5.
        const int input = 2 * static_cast<int>(r);
        out.push_back(Label(at + ".craft", kTrainingRowNames[r]));
        AddValue(out, Input(at + ".level", TFieldDialog::Training, input), FillTraining,
                 StoreTraining, TALVEN_SLOT(d.rows[r].level));
        AddValue(out, Input(at + ".score", TFieldDialog::Training, input + 1), FillTraining,
                 StoreTraining, TALVEN_SLOT(d.rows[r].score));
    }
}

void AddHistoric(std::vector<TRecordField>& out) {
    for (std::size_t c = 0; c < kHistoricCraftCount; ++c) {
        const std::string at = Indexed("historic", c);
        out.push_back(Label(at + ".craft", kHistoricCraftNames[c]));
        for (std::size_t m = 0; m < kHistoricMissionCount; ++m) {
            const std::string mission = Indexed(at + ".missions", m);
            out.push_back(Label(mission + ".name", kHistoricMissionNames[c][m]));
            AddFlag(out, mission + ".completed", FillHistoric, StoreHistoric,
                    TALVEN_SLOT(d.craft[c].completed), unsigned(m), [c, m](const TPilotRecord& p) {
                        return std::int32_t{p.historicCompleted[c][m]};
                    });
            // Must match the layout of kHistoricInputs: craft 1, mission 2 is input 1 * 6 + 2 = 8.
            const int input = static_cast<int>(c * kHistoricMissionCount + m);
            AddValue(out, Input(mission + ".score", TFieldDialog::Historic, input), FillHistoric,
                     StoreHistoric, TALVEN_SLOT(d.craft[c].score[m]));
        }
    }
}

void AddAccuracy(std::vector<TRecordField>& out) {
    // The names and the members in the order of the dialog's inputs.
    using Member = std::int32_t TAccuracyData::*;
    // The position in this list becomes the input number, so moving an entry would give it the
    // limits and label of another field.
    const std::pair<std::string_view, Member> values[] = {
        {"spaceVictories", &TAccuracyData::spaceVictories},
        {"surfaceVictories", &TAccuracyData::surfaceVictories},
        {"craftLost", &TAccuracyData::craftLost},
        {"lasersFired", &TAccuracyData::lasersFired},
        {"laserCraftHits", &TAccuracyData::laserCraftHits},
        {"laserGroundHits", &TAccuracyData::laserGroundHits},
        {"projectilesFired", &TAccuracyData::projectilesFired},
        {"projectileCraftHits", &TAccuracyData::projectileCraftHits},
        {"projectileGroundHits", &TAccuracyData::projectileGroundHits},
    };
    int input = 0;
    for (const auto& value : values) {
        // A plain copy: structured bindings cannot be captured by older compilers.
        const Member member = value.second;
        AddValue(out,
                 Input("accuracy." + std::string(value.first), TFieldDialog::Accuracy, input++),
                 FillAccuracy, StoreAccuracy, TALVEN_SLOT(d.*member));
    }
}

void AddVictories(std::vector<TRecordField>& out) {
    for (std::size_t k = 0; k < kCraftTypeCount; ++k) {
        const std::string at = Indexed("victories", k);
        std::string_view craft = kCraftTypes[k].dialogLabel;
        // The dialog label may end in a colon that does not belong to the name. Only the view is
        // shortened; the table's text stays as it is, and a label without a colon loses nothing.
        craft.remove_suffix(craft.ends_with(':') ? 1 : 0);
        out.push_back(Label(at + ".craft", craft));
        // Kills take the even inputs and captures the odd ones, so craft type 3 uses 6 and 7.
        const int input = 2 * static_cast<int>(k);
        AddValue(out, Input(at + ".kills", TFieldDialog::Victories, input), FillVictories,
                 StoreVictories, TALVEN_SLOT(d.rows[k].kills));
        AddValue(out, Input(at + ".captured", TFieldDialog::Victories, input + 1), FillVictories,
                 StoreVictories, TALVEN_SLOT(d.rows[k].captures));
    }
}

// A value of tour t's transfer record, whichever order the tour's dialog has.
template <class Read, class Write>
void AddTourValue(std::vector<TRecordField>& out, TRecordField field, std::size_t t, Read read,
                  Write write) {
    // FillTour returns a variant, and std::visit applies the same generic lambda to whichever
    // record type it holds. The slot named must therefore exist in each of those types.
    field.get = [t, read](const TPilotRecord& p) { return std::visit(read, FillTour(p, t)); };
    field.set = [t, write](TPilotRecord& p, std::int32_t v) {
        TTourData d = FillTour(p, t);
        // The write changes the record inside the variant, so StoreTour gets back the same
        // alternative that FillTour chose for this tour.
        std::visit([&](auto& x) { write(x, v); }, d);
        StoreTour(p, t, d);
    };
    out.push_back(std::move(field));
}

void AddTour(std::vector<TRecordField>& out, std::size_t t) {
    const TTourDialogInfo& info = kTourTable[t];
    const std::string at = Indexed("tours", t);
    const int tour = static_cast<int>(t);
    out.push_back(Label(at + ".name", info.title));
    AddTourValue(out, Code(at + ".status", kTourStatusTexts), t, TALVEN_SLOT(d.status));
    AddTourValue(out, Input(at + ".lastCompletedOperation", TFieldDialog::Tour, 0, tour), t,
                 TALVEN_SLOT(d.lastOperation));
    AddTourValue(out, Input(at + ".highestHistoricOp", TFieldDialog::Tour, 1, tour), t,
                 TALVEN_SLOT(d.highestHistoricOp));
    // Inputs 0 and 1 are the two operation numbers, so mission rows start at 2 and row 3 is input
    // 5. Stopping at rowCount() keeps the index inside the span that NumberInputs cuts for the
    // tour.
    for (std::size_t row = 0; row < info.rowCount(); ++row) {
        const std::string mission = Indexed(at + ".missions", row);
        out.push_back(Label(mission + ".operation", info.missions[row].number));
        out.push_back(Label(mission + ".name", info.missions[row].name));
        AddTourValue(out, Input(mission + ".score", TFieldDialog::Tour, 2 + int(row), tour), t,
                     TALVEN_SLOT(d.scores[row]));
    }
}

// Accepts one optional sign and then at least one digit. A lone sign, an empty text, spaces and
// decimal points are refused, so "+7" passes and "-" does not.
bool IsDecimal(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Texts of different length are unequal, because std::equal is given both ends. The casts are
// needed since std::tolower is undefined for a negative char.
bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Needs at least one code, as the size less one would wrap round for an empty span. Two items A
// and B give "0 to 1 (0 A, 1 B)".
std::string CodeChoices(std::span<const std::string_view> codes) {
    std::string text = "0 to " + std::to_string(codes.size() - 1) + " (";
    for (std::size_t i = 0; i < codes.size(); ++i)
        text += (i ? ", " : "") + std::to_string(i) + " " + std::string(codes[i]);
    return text + ")";
}

// The skill word takes every value its two bytes hold.
constexpr std::int32_t kSkillMax = 65535;

}  // namespace

// The order of these calls is the order of all().
TRecordFields::TRecordFields() {
    AddProfile(fields_);
    AddMedals(fields_);
    AddTraining(fields_);
    AddHistoric(fields_);
    AddAccuracy(fields_);
    AddVictories(fields_);
    for (std::size_t t = 0; t < kTourCount; ++t) AddTour(fields_, t);
}

TRecordFields::~TRecordFields() = default;

// Compares the full path exactly, case included, and returns null when there is none. The pointer
// stays valid as long as the table, because nothing is added to fields_ after construction.
const TRecordField* TRecordFields::find(std::string_view path) const {
    for (const TRecordField& f : fields_)
        if (f.path == path) return &f;
    return nullptr;
}

const TNumberShape* TRecordFields::inputOf(const TRecordField& field) {
    const std::span<const TNumberShape> inputs =
        NumberInputs(field.dialog, static_cast<std::size_t>(field.tour));
    const auto at = static_cast<std::size_t>(field.input);
    // For a field without a dialog the span is empty, so even index 0 fails the test and the
    // result is null.
    return at < inputs.size() ? &inputs[at] : nullptr;
}

// An empty result means the value is accepted. The value is 64 bits wide so that a number too big
// for the record is compared as it is, before any narrowing could bring it back into range.
std::optional<std::string> TRecordFields::outOfRange(const TRecordField& field,
                                                     std::int64_t value) const {
    switch (field.kind) {
        case TFieldKind::Number:
            if (const TNumberShape* input = inputOf(field)) {
                // The field's own range, also for a value past what the input holds.
                const auto [low, high] = TypedRange(*input);
                if (value >= low && value <= high) return std::nullopt;
                return RangeMessage(*input, low, high);
            }
            // Reached only by a Number field without an input of its own.
            if (value >= 0 && value <= kSkillMax) return std::nullopt;
            return "\"Skill:\"\r\nValue not within range 0 to " + std::to_string(kSkillMax);
        case TFieldKind::Code:
            // The sign is tested first, since a negative value cast to size_t would turn into a
            // huge one.
            if (value >= 0 && static_cast<std::size_t>(value) < field.codes.size())
                return std::nullopt;
            return "Not one of " + CodeChoices(field.codes);
        case TFieldKind::Flag:
            if (value == 0 || value == 1) return std::nullopt;
            return std::string("Neither 0 (false) nor 1 (true)");
        case TFieldKind::Label:
            break;
    }
    return std::string("A name, which does not change");
}

// Fills either value or error, never both. Names are tried before digits, and a text that matches
// no name goes on to the numeric check, so a flag takes "TRUE" as well as "1".
TFieldValue TRecordFields::parse(const TRecordField& field, std::string_view text) const {
    // The dereference is sound because outOfRange has a text for a label whatever the value.
    if (field.kind == TFieldKind::Label) return {std::nullopt, *outOfRange(field, 0)};
    if (field.kind == TFieldKind::Flag && (SameText(text, "true") || SameText(text, "false")))
        return {SameText(text, "true") ? 1 : 0, ""};
    if (field.kind == TFieldKind::Code)
        for (std::size_t i = 0; i < field.codes.size(); ++i)
            if (SameText(text, field.codes[i])) return {static_cast<std::int32_t>(i), ""};
    if (!IsDecimal(text)) {
        if (field.kind == TFieldKind::Number) return {std::nullopt, "Not a number"};
        // No code or flag accepts -1, so this yields the list of valid choices for text that is
        // neither a name nor a number.
        return {std::nullopt, *outOfRange(field, -1)};
    }
    // Past 64 bits is as far outside every range as a value can be.
    std::int64_t value = 0;
    // std::from_chars takes a minus sign but not a plus, so the plus is skipped. IsDecimal has
    // already refused an empty text, which front() needs.
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    // With the digits already checked, the only failure left is overflow, and that leaves value at
    // 0. Without the replacement a 30-digit number would be taken as 0; the extreme value makes
    // outOfRange refuse it.
    if (std::from_chars(first, text.data() + text.size(), value).ec != std::errc())
        value = text.front() == '-' ? INT64_MIN : INT64_MAX;
    if (auto why = outOfRange(field, value)) return {std::nullopt, *why};
    // The cast loses nothing: the limits just passed are 32-bit values, list positions, 0 and 1,
    // or 0 to 65535.
    return {static_cast<std::int32_t>(value), ""};
}

}  // namespace editors
