// A range-checked input line for 32-bit integers. It will not let the dialog
// close with OK, or the user tab away, while its text is not a number within
// the range, and says so naming the field by its label.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/input_line.h"

namespace widgets {

inline constexpr std::uint16_t nfHexInput = 1;     // "$" may be typed; limits also in hex
inline constexpr std::uint16_t nfZeroIfEmpty = 2;  // starts as "0"; empty reads as "0"
inline constexpr std::uint16_t nfHexDisplay = 4;   // values shown in hex (implies nfHexInput)

class TNumberInput : public framework::TInputLine {
  public:
    TNumberInput(const framework::TRect& bounds, int maxLen, std::int32_t minValue,
                 std::int32_t maxValue, std::uint16_t flags);

    std::uint16_t numFlags;
    std::int32_t minValue;
    std::int32_t maxValue;
    std::string helpHint() const override;

    std::size_t dataSize() const override { return 4; }
    void getData(std::span<std::uint8_t> rec) override;
    void handleEvent(framework::TEvent& event) override;
    void setData(std::span<const std::uint8_t> rec) override;
    bool valid(std::uint16_t command) override;
    virtual bool IsValid();
    virtual void ReportError();

    // The range message: the field's quoted label, CR LF, then the range.
    std::string RangeMessage() const;
    // The same message for the limits given.
    std::string RangeMessage(std::int32_t low, std::int32_t high) const;

  private:
    bool filterKey(framework::TEvent& event);
};

// The range message of an input with the label text (tildes and all; empty
// for an input without a label) and the nf* flags given.
std::string RangeMessage(std::string_view label, std::uint16_t flags, std::int32_t low,
                         std::int32_t high);

}  // namespace widgets
