#pragma once

#include <cstdint>

namespace Bench {

/// The loads that the server is measured under, each against a server of its own; `ServerBench.cpp` names them.

void MeasureLogins();
void MeasureClosedLogins(int32_t closing);
void MeasureGuessing();
void MeasureNewcomers();
void MeasureAddressFlood(int32_t addresses, int32_t linksEach);

void MeasureLinksHeld();
void MeasureDuels();

void MeasureSilentLinks();
void MeasureReturningLinks();

void MeasureLargeFrames();
void MeasureLoggedInFrames();

void MeasureUnreadReplies();
void MeasureFloodMemory();

void MeasureRoomGrowth();
void MeasureGreedyRooms();

void MeasureLogFlood();
void MeasureLogResets();
void MeasureLogOfSeatsGone();
void MeasureLogOfOneAddress();

} // namespace Bench
