#pragma once

#include <cstdint>

namespace Bench {

/// The loads that the server is measured under, each against a server of its own; `ServerBench.cpp` names them.

void MeasureLogins();
void MeasureClosedLogins(int32_t closing);
void MeasureGuessing();
void MeasureNewcomers();
void MeasureAddressFlood(int32_t addresses, int32_t linksEach);
void MeasureQueueSpread(int32_t addresses);
void MeasureHousehold();
void MeasureStrangerFlood();
void MeasureLoggedInFlood();

void MeasureLinksHeld();
void MeasureDuels();

void MeasureSilentLinks();
void MeasureReturningLinks();
void MeasureSpreadSilentLinks(int32_t descriptors, int32_t addresses);
void MeasureSilentSeats();
void MeasureDuelsAtLimit();

void MeasureLargeFrames();
void MeasureLoggedInFrames();

void MeasureUnreadReplies();
void MeasureFloodMemory();
void MeasureStalledFrames();
void MeasureStalledGone();
void MeasureUnreadSockets();
void MeasureStrangersHolding();

void MeasureRoomGrowth();
void MeasureGreedyRooms();

void MeasureLogFlood();
void MeasureLogResets();
void MeasureLogOfSeatsGone();
void MeasureLogOfOneAddress();

} // namespace Bench
