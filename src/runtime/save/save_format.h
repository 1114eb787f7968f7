// The bodies that can follow the header of a saved game. A version is major * 100 + minor.
#pragma once

#include "runtime/save/field_reader.h"
#include "runtime/save/saved_game.h"
#include "script/save_buffer.h"

namespace tarvelline {

inline constexpr int kFirstV2Version = 200;
inline constexpr int kCurrentSaveVersion = 203;

// On the stack a call takes one integer, and a loop this many.
inline constexpr int kIntsPerLoop = 4;

// The value of eraseWindowSetting that has a byte of its own.
inline constexpr int kSecondEraseSetting = 2;

void writeStateV2(SaveWriter& out, const SavedGame& game, const ScriptHandler& script);

// Both leave a record that is of no use when the reader has found damage.
void readStateV2(FieldReader& in, int version, SavedGame& game, ScriptHandler& script);
void readStateBeforeV2(FieldReader& in, int version, SavedGame& game, ScriptHandler& script);

}  // namespace tarvelline
