// Music playback through the mixer.
#pragma once

void startmusic();
void startmusic2();
// Post-mix callback: counts the sample frames mixed since the track started.
void count_mixed_samples(int channel, void* stream, int length, void* udata);
// Bytes per sample frame for a mixer format code and channel count (0 when
// the format is not one the program knows).
int music_sample_size(int format, int channels);
int music_get_frequency();
int music_get_position();
// Jump the music to the given sample frame (a "skip" keyframe).
void music_set_position(int sample_frames);
