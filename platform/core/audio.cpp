/*
 * Tracks which sound plays on which channel by the app clock and passes each change on to the
 * device. `load` measures the file and gives it an id, `play` ties that id to a free channel, and
 * `update` compares the time played with the measured length to end the channel. The device is
 * never asked whether a sound has finished, so endings depend on `update` being called regularly.
 * Changes are also recorded with their time.
 */
#include "platform/core/audio.h"

#include "platform/core/files.h"

namespace platform {

SoundHandle Audio::load(const std::string& absolutePath, const std::string& name) {
  // A file that cannot be read gives no length, so no sound.
  const auto length = mp3Length(Files::readFile(absolutePath).value_or(""));
  if (!length) return {};
  // Ids start at 1, which leaves 0 to mean "no sound" in a handle.
  const int id = nextSound_++;
  // A host that cannot make the sound heard still plays it for its length.
  device_.load(id, absolutePath, *length);
  sounds_[id] = Sound{name, *length};
  return SoundHandle{id};
}

int Audio::play(SoundHandle sound, std::function<void()> onComplete) {
  if (!sounds_.contains(sound.id)) return 0;
  // The lowest free channel is taken; a paused channel still counts as occupied.
  for (int channel = 1; channel <= channelCount; ++channel) {
    if (channels_.contains(channel)) continue;
    channels_[channel] = Channel{sound.id, clock_(), 0, false, std::move(onComplete)};
    device_.play(sound.id, channel);
    record("play", sounds_[sound.id].name, channel);
    return channel;
  }
  return 0;
}

void Audio::pause(int channel) {
  auto found = channels_.find(channel);
  if (found == channels_.end() || found->second.paused) return;
  // Must come before `paused` is set, since `played` returns only the stored time for a paused
  // channel. Started at 1000 and paused at 1400, it stores 400; resumed at 2000, it has played 400
  // + 100 = 500 by 2100.
  found->second.playedBeforePause = played(found->second);
  found->second.paused = true;
  device_.pause(channel);
  record("pause", sounds_[found->second.sound].name, channel);
}

void Audio::resume(int channel) {
  auto found = channels_.find(channel);
  if (found == channels_.end() || !found->second.paused) return;
  found->second.paused = false;
  found->second.startedAt = clock_();
  device_.resume(channel);
  record("resume", sounds_[found->second.sound].name, channel);
}

void Audio::stop(int channel) {
  auto found = channels_.find(channel);
  if (found == channels_.end()) return;
  record("stop", sounds_[found->second.sound].name, channel);
  // The completion callback is discarded with the channel, so stopping a sound does not run it.
  channels_.erase(found);
  device_.stop(channel);
}

bool Audio::isPlaying(int channel) const {
  auto found = channels_.find(channel);
  return found != channels_.end() && !found->second.paused;
}

bool Audio::isPaused(int channel) const {
  auto found = channels_.find(channel);
  return found != channels_.end() && found->second.paused;
}

void Audio::setVolume(double volume) {
  volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  device_.setVolume(volume_);
  record("volume", std::to_string(volume_), 0);
}

Millis Audio::length(SoundHandle sound) const {
  auto found = sounds_.find(sound.id);
  return found == sounds_.end() ? 0 : found->second.length;
}

Millis Audio::played(const Channel& channel) const {
  if (channel.paused) return channel.playedBeforePause;
  return channel.playedBeforePause + (clock_() - channel.startedAt);
}

void Audio::update() {
  // Callbacks wait until the loop is over because they may play or stop sounds, which would change
  // `channels_` during the walk. By then the finished channels are free to be reused.
  std::vector<std::function<void()>> completions;
  for (auto it = channels_.begin(); it != channels_.end();) {
    const Sound& sound = sounds_[it->second.sound];
    if (!it->second.paused && played(it->second) >= sound.length) {
      record("end", sound.name, it->first);
      if (it->second.onComplete) completions.push_back(std::move(it->second.onComplete));
      device_.stop(it->first);
      it = channels_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& done : completions) done();
}

void Audio::record(const std::string& action, const std::string& sound, int channel) {
  records_.push_back(AudioRecord{clock_(), action, sound, channel});
}

// Adds up the playing time of each frame by hopping from header to header, without decoding sound,
// so files with a varying bitrate are measured correctly too.
std::optional<Millis> mp3Length(const std::string& bytes) {
  static const int bitrates[2][16] = {
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},  // MPEG-1
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};     // MPEG-2/2.5
  static const int rates[3][3] = {
      {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  std::size_t pos = 0;
  // Skip an ID3v2 tag.
  if (bytes.size() > 10 && bytes.compare(0, 3, "ID3") == 0) {
    // The tag size is stored in four bytes of 7 bits each and leaves out the 10-byte tag header.
    // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the search starts at 267.
    pos = 10 + ((static_cast<std::size_t>(bytes[6] & 0x7f) << 21) |
                (static_cast<std::size_t>(bytes[7] & 0x7f) << 14) |
                (static_cast<std::size_t>(bytes[8] & 0x7f) << 7) |
                static_cast<std::size_t>(bytes[9] & 0x7f));
  }
  double seconds = 0;
  int frames = 0;
  while (pos + 4 <= bytes.size()) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
    // A header starts with eleven set bits. Anything else is passed over one byte at a time until
    // the next header turns up.
    if (b(0) != 0xff || (b(1) & 0xe0) != 0xe0) {
      ++pos;
      continue;
    }
    const int version = (b(1) >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (b(1) >> 1) & 3;    // 1: layer III
    const int bitrateIndex = b(2) >> 4;
    const int rateIndex = (b(2) >> 2) & 3;
    // Rejects reserved versions and rates, other layers, and bitrate indexes that give no usable
    // figure, so the divisions below never meet a zero rate.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
      ++pos;
      continue;
    }
    const bool mpeg1 = version == 3;
    const int rate = rates[mpeg1 ? 0 : (version == 2 ? 1 : 2)][rateIndex];
    const int bitrate = bitrates[mpeg1 ? 0 : 1][bitrateIndex] * 1000;
    const int samples = mpeg1 ? 1152 : 576;
    // The last term is the padding bit. For MPEG-1 at 128 kbit/s and 44100 Hz, 144 * 128000 /
    // 44100 gives 417 bytes, or 418 when padded.
    const std::size_t frameBytes =
        static_cast<std::size_t>(samples / 8 * bitrate / rate + ((b(2) >> 1) & 1));
    if (frameBytes < 4) {
      ++pos;
      continue;
    }
    seconds += static_cast<double>(samples) / rate;
    ++frames;
    pos += frameBytes;
  }
  if (frames == 0) return std::nullopt;
  // Rounded to the nearest millisecond only once, at the end, so errors do not build up: 100
  // frames of 1152 samples at 44100 Hz give 2612.
  return static_cast<Millis>(seconds * 1000 + 0.5);
}

}  // namespace platform
