#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSound;
class CZanRezMgr;
class IDirectSoundBuffer;

// The game's cues as a player hears them, on the null audio output. Fill puts a short silent
// sound without a replay interval into g_ZanKel's sound table under every name of the cue table
// and under the other names the game cues by (a name the table holds already keeps its sound);
// from then on every start of one of those sounds is heard, in order, with the pan and pitch
// (percent) the audio layer was given. So a test reads what the real cue rules did: "the drop
// cue played panned left" is PansOf("GAME_PIECES_DROP") == {-75}. Fill once per running root;
// Add names a test cues by that the game's own lists lack.
class CueSounds {
public:
  struct Start {
    std::string sName;
    int32_t nPan = 0;
    int32_t nPitch = 0;
    bool bLooped = false;
    bool operator==(const Start&) const = default;
  };

  CueSounds();
  CueSounds(const CueSounds&) = delete;
  CueSounds& operator=(const CueSounds&) = delete;
  // Stops hearing; the sounds stay with the sound table, which the root frees.
  ~CueSounds();

  // Registers the sounds in the live root's table and starts hearing; call after its Init.
  void Fill();
  // One more name heard, with its sound put in the table unless it holds one.
  void Add(const std::string& name);
  // Forgets what was heard.
  void Clear();

  const std::vector<Start>& Starts() const { return m_Starts; }
  // The names of the sounds started, in order.
  const std::vector<std::string>& Names() const { return m_Names; }
  // The pans of the starts, in order.
  std::vector<int32_t> Pans() const;
  // The pans the sound of that name started with, in order.
  std::vector<int32_t> PansOf(std::string_view name) const;
  // Each start as a line: the name, then its pan and pitch where they are not 0
  // ("GAME_PIECES_TOUCHBONUS pitch 30", "GAME_SHIPS_ARRIVE pan -50").
  std::vector<std::string> Lines() const;
  int32_t Count(std::string_view name) const;
  bool Heard(std::string_view name) const { return Count(name) > 0; }
  // The table's sound of that name, or null.
  static CSound* Sound(const char* name);

private:
  void Put(const std::string& name);
  void Hear(IDirectSoundBuffer* buffer);

  std::vector<std::string> m_CueNames;
  std::vector<uint8_t> m_Archive;
  std::unique_ptr<CZanRezMgr> m_pRez;
  std::vector<Start> m_Starts;
  std::vector<std::string> m_Names;
};
