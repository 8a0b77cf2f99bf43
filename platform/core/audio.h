// Audio: sounds loaded once and played on free channels, channels paused, resumed and stopped,
// a master volume. The bookkeeping (what plays, when a sound ends) runs on the app clock here,
// so both hosts agree; the host's device only makes the sound heard.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/timers.h"

namespace platform {

// What a host offers to make sounds heard. A host without a device offers a silent one.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Makes the sound known by its file and playing time; the device may decode it later.
  virtual void load(int sound, const std::string& path, Millis length) = 0;
  virtual void play(int sound, int channel) = 0;
  virtual void pause(int channel) = 0;
  virtual void resume(int channel) = 0;
  virtual void stop(int channel) = 0;
  virtual void setVolume(double volume) = 0;
};

struct SoundHandle {
  int id = 0;
  explicit operator bool() const { return id != 0; }
};

// One call made to the audio module, kept for tests and the state dump.
struct AudioRecord {
  Millis at = 0;
  std::string action;  // "play", "pause", "resume", "stop", "end", "volume"
  std::string sound;   // the file, or the volume as text
  int channel = 0;
};

class Audio {
 public:
  static constexpr int channelCount = 32;
  using Clock = std::function<Millis()>;

  Audio(AudioDevice& device, Clock clock) : device_(device), clock_(std::move(clock)) {}

  // Loads a sound file (relative to the resource folder) once; its length is read from it.
  SoundHandle load(const std::string& absolutePath, const std::string& name);
  // Plays on a free channel and returns it (0 when none is free or the sound is unknown).
  // `onComplete` runs when the sound has played to its end.
  int play(SoundHandle sound, std::function<void()> onComplete = {});
  void pause(int channel);
  void resume(int channel);
  void stop(int channel);
  bool isPlaying(int channel) const;
  bool isPaused(int channel) const;
  void setVolume(double volume);
  double volume() const { return volume_; }
  Millis length(SoundHandle sound) const;

  // Ends channels whose sound has played to its end; called every frame.
  void update();
  const std::vector<AudioRecord>& records() const { return records_; }

 private:
  struct Sound {
    std::string name;
    Millis length = 0;
  };
  struct Channel {
    int sound = 0;
    Millis startedAt = 0;
    Millis playedBeforePause = 0;
    bool paused = false;
    std::function<void()> onComplete;
  };
  void record(const std::string& action, const std::string& sound, int channel);
  Millis played(const Channel& channel) const;

  AudioDevice& device_;
  Clock clock_;
  std::map<int, Sound> sounds_;
  std::map<int, Channel> channels_;
  std::vector<AudioRecord> records_;
  double volume_ = 1;
  int nextSound_ = 1;
};

// The playing time of MP3 data in milliseconds (MPEG-1/2 layer III frame headers), or nothing
// when the data holds no MP3 frame.
std::optional<Millis> mp3Length(const std::string& bytes);

}  // namespace platform
