/*
 * Turns table rows into the text a tour dialog shows, and moves a tour's values between the pilot
 * record and the transfer record. FillTour chooses the variant alternative by order(); StoreTour
 * and TourTransferBytes then visit whichever alternative is held.
 */
#include "editors/tour_table.h"

#include <algorithm>
#include <type_traits>

using namespace pilot;

namespace editors {

namespace {

// Serves both field orders because their members share names. Slots from rows upward stay zero
// through the value initialization.
template <class Data>
Data FillTourData(const TPilotRecord& pilot, std::size_t t, std::size_t rows) {
    Data data{};
    data.lastOperation = InputFromByte(pilot.tourLastOperation[t]);
    data.highestHistoricOp = ShownHighestOp(pilot.tourHighestHistoricOp[t]);
    data.status = RadioFromCode(pilot.tourStatus[t]);
    for (std::size_t i = 0; i < rows; ++i) data.scores[i] = pilot.tourScores[t][i].get();
    return data;
}

// Reads the array length from the type: 25 slots status-first, 24 status-last.
template <class Data>
constexpr std::size_t ScoreCapacity() {
    return std::extent_v<decltype(Data::scores)>;
}

}  // namespace

std::string TourTextContent(const TTourDialogInfo& info, const TTourText& text) {
    std::string out;
    // Negative values count as 0 and the end is cut to the row count, so a range past the list
    // gives an empty string. Rows 15 to 23 of tour IV give "131415" and so on, with "--" for an
    // alternative.
    const auto first = static_cast<std::size_t>(std::max(text.firstRow, 0));
    const std::size_t end =
        std::min(info.rowCount(), first + static_cast<std::size_t>(std::max(text.rows, 0)));
    for (std::size_t row = first; row < end; ++row) {
        const TTourMission& m = info.missions[row];
        if (text.kind == TTourTextKind::Numbers) {
            out += m.number;
        } else {
            if (row != first) out += '\r';
            out += m.name;
        }
    }
    return out;
}

TTourData FillTour(const TPilotRecord& pilot, std::size_t t) {
    const TTourDialogInfo& info = kTourTable.at(t);
    if (info.order() == TTourOrder::StatusLast)
        return FillTourData<TTourDataStatusLast>(pilot, t, info.rowCount());
    return FillTourData<TTourDataStatusFirst>(pilot, t, info.rowCount());
}

// Works from either order, so a record of the wrong order cannot write past
// the tour's slots.
void StoreTour(TPilotRecord& pilot, std::size_t t, const TTourData& data) {
    const TTourDialogInfo& info = kTourTable.at(t);
    std::visit(
        [&](const auto& d) {
            using Data = std::decay_t<decltype(d)>;
            pilot.tourLastOperation[t] = ByteFromInput(d.lastOperation);
            // Undoes the shift made in FillTourData: a stored 255 is shown as 0, a stored 4 as 5.
            pilot.tourHighestHistoricOp[t] = StoredHighestOp(d.highestHistoricOp);
            pilot.tourStatus[t] = CodeFromRadio(d.status);
            // A 25-row tour given status-last data copies just 24 scores.
            const std::size_t rows = std::min(info.rowCount(), ScoreCapacity<Data>());
            for (std::size_t i = 0; i < rows; ++i) pilot.tourScores[t][i] = d.scores[i];
        },
        data);
}

std::span<std::uint8_t> TourTransferBytes(TTourData& data, std::size_t t) {
    const TTourDialogInfo& info = kTourTable.at(t);
    return std::visit(
        [&](auto& d) -> std::span<std::uint8_t> {
            using Data = std::decay_t<decltype(d)>;
            std::span<std::uint8_t> all = TransferBytes(d);
            if constexpr (std::is_same_v<Data, TTourDataStatusFirst>) {
                const std::size_t rows = std::min(info.rowCount(), ScoreCapacity<Data>());
                return all.first(offsetof(Data, scores) + rows * sizeof(std::int32_t));
            }
            return all;
        },
        data);
}

}  // namespace editors
