#pragma once
// The Draw module's undo history: whole document snapshots, sharing their unchanged parts.

#include "base/SnapshotHistory.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/forward.h"
