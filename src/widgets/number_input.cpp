/*
 * Typed keys pass through filterKey before the input line sees them, which keeps out characters
 * that no number of this field needs. Whether the text as a whole is a number in range is decided
 * by IsValid, called on Tab and when the dialog asks valid. A refusal goes through ReportError,
 * whose message takes the field's name from the label linked to it. getData and setData carry the
 * value as four bytes.
 */
#include "widgets/number_input.h"

#include <cstring>
#include <typeinfo>

#include "framework/group.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "platform/keys.h"
#include "widgets/number_text.h"

using namespace platform;
using namespace framework;

namespace widgets {

// Flags of 4 are kept as 5; otherwise a field that shows "$1F" would refuse a typed "$".
TNumberInput::TNumberInput(const TRect& bounds, int aMaxLen, std::int32_t aMin, std::int32_t aMax,
                           std::uint16_t flags)
    : TInputLine(bounds, aMaxLen),
      numFlags(flags & nfHexDisplay ? std::uint16_t(flags | nfHexInput) : flags),
      minValue(aMin),
      maxValue(aMax) {
    if (numFlags & nfZeroIfEmpty) setText("0");
}

// A transfer record is a packed struct of the host's own integers.
void TNumberInput::getData(std::span<std::uint8_t> rec) {
    // Text that is no number yields 0 and the range is not checked, so a caller that needs a value
    // in range must have valid succeed first.
    std::int32_t value = ParseNumber(text()).value_or(0);
    if (rec.size() >= sizeof value) std::memcpy(rec.data(), &value, sizeof value);
}

void TNumberInput::setData(std::span<const std::uint8_t> rec) {
    std::int32_t value = 0;
    // A record that is too short counts as 0, which is then clamped: with a minimum of 1 the field
    // shows 1.
    if (rec.size() >= sizeof value) std::memcpy(&value, rec.data(), sizeof value);
    // std::clamp requires low <= high; limits of 5 and 3 are taken as 5 and 5.
    value = std::clamp(value, minValue, std::max(minValue, maxValue));
    std::string shown = numFlags & nfHexDisplay ? HexText(value) : std::to_string(value);
    if (int(shown.size()) > maxLen) shown.resize(std::size_t(maxLen));
    setText(shown);
    selectAll(true);  // typing replaces the value, as in any input line
}

std::string TNumberInput::helpHint() const {
    return std::to_string(minValue) + " to " + std::to_string(maxValue);
}

bool TNumberInput::IsValid() {
    // The check may rewrite the field. The "0" must still lie in the range, so an empty field with
    // a minimum of 1 fails.
    if (text().empty() && (numFlags & nfZeroIfEmpty)) setText("0");
    auto value = ParseNumber(text());
    return value && *value >= minValue && *value <= maxValue;
}

std::string TNumberInput::RangeMessage() const {
    return RangeMessage(minValue, maxValue);
}

std::string TNumberInput::RangeMessage(std::int32_t low, std::int32_t high) const {
    std::string label;
    if (owner) {
        TView* found = owner->firstThat([&](TView* v) {
            auto* l = dynamic_cast<TLabel*>(v);
            // The exact type is required, so a view of a class derived from TLabel does not name
            // the field.
            return l && typeid(*v) == typeid(TLabel) && l->link == this;
        });
        if (found) label = static_cast<TLabel*>(found)->text();
    }
    return widgets::RangeMessage(label, numFlags, low, high);
}

std::string RangeMessage(std::string_view label, std::uint16_t flags, std::int32_t low,
                         std::int32_t high) {
    auto limit = [&](std::int32_t v) {
        std::string s = std::to_string(v);
        // With nfHexInput a limit of 255 reads "255($FF)".
        if (flags & nfHexInput) s += "(" + HexText(v) + ")";
        return s;
    };
    std::string field;
    // A label of tildes alone still names the field, as an empty pair of quotes.
    if (!label.empty()) {
        std::string text(label);
        std::erase(text, '~');
        field = "\"" + text + "\"";
    }
    return field + "\r\nValue not within range " + limit(low) + " to " + limit(high);
}

void TNumberInput::ReportError() {
    messageBox(RangeMessage(), mfError | mfOKButton);
}

// Returns true if the input line is to handle the key, false if handleEvent must swallow it. It
// may change the event's character on the way.
bool TNumberInput::filterKey(TEvent& event) {
    std::uint16_t key = event.keyDown.keyCode;
    if ((key == kbTab || key == kbShiftTab) && !IsValid()) {
        ReportError();
        selectAll(true);
        return false;
    }
    std::uint8_t ch = event.keyDown.charCode();
    // Keys that carry no character, such as the arrows, pass.
    if (ch == 0) return true;
    // Capitals are made before the test for A to F, so a typed "f" is accepted as "F".
    if (ch >= 'a' && ch <= 'z') {
        ch = static_cast<std::uint8_t>(ch - 'a' + 'A');
        event.keyDown.setCharCode(ch);
    }
    // Codes 1 to 27 are control characters, among them Backspace (8), Enter (13) and Esc (27).
    if ((ch >= '0' && ch <= '9') || (ch >= 1 && ch <= 27)) return true;
    if (ch == '-') return minValue < 0 && cursorPos() == 0;
    if (ch == '$') return (numFlags & nfHexInput) != 0;
    // Hexadecimal letters need a "$" already in the text.
    if (ch >= 'A' && ch <= 'F') return text().find('$') != std::string::npos;
    return false;
}

void TNumberInput::handleEvent(TEvent& event) {
    if (event.what == evKeyDown && !filterKey(event)) {
        clearEvent(event);
        return;
    }
    TInputLine::handleEvent(event);
}

bool TNumberInput::valid(std::uint16_t command) {
    if (!TInputLine::valid(command)) return false;
    // Cancel must pass, or wrong text would hold the user in the dialog.
    if (command == cmValid || command == cmCancel) return true;
    if (IsValid()) return true;
    ReportError();
    select();
    selectAll(true);
    return false;
}

}  // namespace widgets
