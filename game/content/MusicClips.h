#pragma once
// The game's music, synthesised: seven themes, each a short pre-theme played once and a
// theme that loops without a seam.
//
//   Storehouse        a working machine: a busy minor bass, clanks, a muted lead
//   Hall              a grand, slow hall in A minor with bells over wide chords
//   Garden            a light, lilting pentatonic tune for a flute over a harp
//   Boss              a fast, driving fight in E minor
//   Base              the calm home theme in C major (and the main menu)
//   FinalBossDungeon  dark and slow: drones, a heartbeat and distant bells
//   FinalBossFight    the fastest: pounding drums under a chromatic arpeggio
//
// Clips are deferred and stereo: their length is known at once and their samples are made only
// when a sound device needs them (never in a headless run). MusicPlayer asks for each when it
// is made.

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "game/presentation/MusicPlayer.h"

namespace hw {

AudioClipPtr MakeMusicClip(MusicClip clip);

// The samples of a clip, made now (for tests and for writing it out).
Synth::Buffer RenderMusicClip(MusicClip clip);
// Its length in sample frames, without making it.
size_t MusicClipFrames(MusicClip clip);
const char* MusicClipName(MusicClip clip);

}  // namespace hw
