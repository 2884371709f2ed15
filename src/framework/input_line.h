// One-line text input: a maximum length, cursor, selection, insert and
// overwrite, scrolling within its width with arrows where text is hidden.
#pragma once
#include <string>
#include <string_view>

#include "framework/view.h"

namespace framework {

class TInputLine : public TView {
  public:
    TInputLine(const TRect& bounds, int maxLen);

    const int maxLen;
    std::string helpHint() const override;

    const std::string& text() const { return data_; }
    // Replaces the text (cut to maxLen); cursor at the end, nothing selected.
    void setText(std::string_view text);
    int cursorPos() const { return curPos_; }
    int firstPos() const { return firstPos_; }  // first character shown
    int selStart() const { return selStart_; }
    int selEnd() const { return selEnd_; }
    bool hasSelection() const { return selStart_ < selEnd_; }
    // Selects the whole text (cursor at its end), or drops the selection.
    void selectAll(bool enable);
    bool overwriting() const { return overwrite_; }

    // The share of a transfer record: maxLen + 1 bytes, the text, then zeros.
    std::size_t dataSize() const override;
    void getData(std::span<std::uint8_t> rec) override;
    void setData(std::span<const std::uint8_t> rec) override;

    void draw(TDrawSurface& surface) override;
    // The editing keys and the mouse; keys it does not use pass on untouched.
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flags, bool enable) override;
    bool valid(std::uint16_t command) override;
    TPalette getPalette() const override;

  protected:
    // Moves the cursor; with extend, the selection runs from where it was anchored.
    void moveCursor(int pos, bool extend);
    void deleteSelection();
    void insertChar(std::uint8_t ch);
    // Keeps the cursor inside the shown columns and redraws.
    void update();

    std::string data_;

  private:
    bool handleKey(std::uint16_t keyCode, std::uint8_t ch, bool shift);
    void trackMouse(TEvent& event);
    int shownColumns() const { return std::max(1, size.x - 2); }
    int wordLeft(int pos) const;
    int wordRight(int pos) const;

    int curPos_ = 0, firstPos_ = 0, selStart_ = 0, selEnd_ = 0, anchor_ = 0;
    bool overwrite_ = false;
};

}  // namespace framework
