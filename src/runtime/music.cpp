/*
 * Plays the show's song through SDL_mixer and keeps a position in sample frames. A post-mix
 * callback adds each mixed buffer's bytes divided by the bytes per frame, and a skip overwrites
 * the count. startmusic opens the device and records its frequency and frame size; startmusic2,
 * run by each show reset, reloads the track and plays it from the start.
 */
#include "runtime/music.h"

#include "runtime/config.h"
#include "toolkit/resman.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>

static int music_frequency = 0;
static int music_samplesize = 0;
// Written by the mixer's thread (the post-mix callback) and the main thread.
static std::atomic<int> music_position{0};
static Mix_Music* current_music = nullptr;

// The low byte of an SDL audio format is its bits per sample, so 8-bit formats give 1 byte and
// 16-bit ones 2; the opened 16-bit stereo spec gives 2 × 2 = 4.
int music_sample_size(int format, int channels) {
  int bytes;
  switch (format) {
  case 0x0008:
  case 0x8008:
    bytes = 1;
    break;
  case 0x0010:
  case 0x1010:
  case 0x8010:
  case 0x9010:
    bytes = 2;
    break;
  default:
    bytes = 0;
    break;
  }
  return bytes * channels;
}

// length is in bytes: a 4096-byte buffer at 4 bytes per frame adds 1024 frames; while the frame
// size is 0 the count stays put.
void count_mixed_samples(int, void*, int length, void*) {
  int size = music_samplesize;
  if (size > 0) music_position += length / size;
}

void startmusic() {
  printf("initting music\n");
  if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) != 0) {
    printf("Error initializing SDL_mixer: %s\n", Mix_GetError());
    fflush(stdout);
    exit(1);
  }
  // A failed registration only logs; the position then moves only through skips.
  if (!Mix_RegisterEffect(MIX_CHANNEL_POST, count_mixed_samples, nullptr, nullptr))
    printf("Mix_RegisterEffect: %s\n", Mix_GetError());

  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  printf("music f %i, %i, x%i\n", frequency, (int)format, channels);
  music_frequency = frequency;
  music_samplesize = music_sample_size(format, channels);
  printf("samplesize: %i\n", music_samplesize);
}

void startmusic2() {
  // The earlier track is freed before the load, so a restart never holds two.
  if (current_music) {
    Mix_FreeMusic(current_music);
    current_music = nullptr;
    music_position = 0;
  }
  resman_c::add("music '%s'", config::song_file);
  current_music = Mix_LoadMUS(config::song_file);
  // A track that fails to load leaves the show silent but running, and the position is still
  // zeroed.
  if (!current_music) {
    printf("couldn't load music '%s', the show goes on without it\n", config::song_file);
    printf("guess what: %s\n", Mix_GetError());
  }
  if (current_music) {
    Mix_PlayMusic(current_music, 1);
    Mix_RewindMusic();
    Mix_SetMusicPosition(0.0);
  }
  music_position = 0;
  // --nomusic still plays the track, at volume zero.
  if (config::no_music) Mix_VolumeMusic(0);
}

int music_get_frequency() { return music_frequency; }

int music_get_position() { return music_position; }

// E.g. 88200 frames at 44100 Hz seek the track to 2.0 seconds; a zero frequency skips the seek.
void music_set_position(int sample_frames) {
  music_position = sample_frames;
  // Keep the track in step with the show time that the skip moved ahead.
  if (current_music && music_frequency > 0)
    Mix_SetMusicPosition((double)sample_frames / (double)music_frequency);
}
