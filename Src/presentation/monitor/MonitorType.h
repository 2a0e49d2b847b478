#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "foundation/object/ZanObject.h"
#include "graphics/text/TextStyle.h"
#include "presentation/controller/SpriteController.h"
#include "presentation/monitor/MonitorRequest.h"

class CImage;
class CLayoutItemMonitor;

// What a state waits for before it moves on; Own is the kind's own test.
enum class MonitorWait { Timer, FadeA, FadeB, FadeC, FadesAB, ScaleA, Own };

// One state that lasts: what it waits for and the state that follows.
struct MonitorStep {
  int32_t nState;
  MonitorWait wait;
  int32_t nNext;
};

// One kind of message on the HUD monitor's screen: a small state machine that animates the
// screen's sprites (held by layout item 10) through its controllers and draws into the screen
// images. State 0 is idle; a start makes it busy and only state 17 makes it idle again.
class CMonitorType : public CZanObject {
public:
  enum Id : int32_t { kBonus = 1, kCharacter = 2, kPowerup = 4, kLaunch = 5 };
  enum State : int32_t {
    kIdle = 0,
    kOpening = 2,
    kSettling = 6,
    kZooming = 8,
    kClosing = 13,
    kMerging = 14,
    kGone = 17
  };
  // The longest timer any state sets; a saved one above it cannot be real.
  static constexpr uint32_t kLongestTimer = 10000;
  // Id, type, state, request and timer; the controllers' blocks follow.
  static constexpr size_t kHeaderSize = 12 + MonitorRequest::kBlockSize + 4;

  ZAN_DECLARE_CLASS_NAME();

  // False for id 0 or without layout item 10; else A and B follow the item's two screens.
  bool Setup(int32_t id);
  // The kind's id, its controllers on the item's sprites and its text style; false without
  // item 10.
  virtual bool Create() = 0;
  virtual void Term();
  virtual void Reset();
  int32_t GetType() const { return m_nType; }
  int32_t GetId() const { return m_nId; }
  int32_t GetState() const { return m_nState; }
  // Stores the state and runs the kind's entry action for it; state 17 hides and steps every
  // controller once and makes the monitor idle.
  void SetState(int32_t state);
  virtual bool Start(const MonitorRequest& request);
  // Takes the request into the running show; false refuses it.
  virtual bool Merge(const MonitorRequest& request) { return false; }
  // A busy monitor fades out and gives up its priority; an idle one is left alone.
  void Close();
  void CloseNow() { SetState(kGone); }
  // Timer, state test, then the kind's controllers while busy.
  virtual void Update();
  void SetTimer(uint32_t ms) { m_nTimer = ms; }
  void TickTimer();
  bool IsTimerDone() const { return m_nTimer == 0; }
  bool IsIdle() const { return m_nState == kIdle; }
  bool IsBusy() const { return m_nState != kIdle; }

  // The monitor block; null when it does not fit, and on load also for another kind's id, a
  // state or type the kind has no row for, an impossible timer, a damaged controller or one
  // held by a delay. Without layout item 10 the controllers take their values unattached.
  uint8_t* Save(uint8_t* ptr, uint8_t* end);
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  // Screen image n cleared and the text drawn on it; false for a null text (nothing cleared),
  // without the image, or for an empty text.
  static bool DrawScreenText(const char* text, const TextStyle& style, uint32_t colour, int32_t n);
  // Picture index of the characters over screen image 1; false when one is missing.
  static bool ShowCharacter(int32_t index);
  static CImage* GetScreenImage(int32_t n);
  // Screen image n blanked with its set's frame 0, and returned.
  static CImage* ClearScreenImage(int32_t n);
  static CImage* GetCharacterImage(int32_t n);

  const MonitorRequest& GetRequest() const { return m_Request; }
  uint32_t GetTimer() const { return m_nTimer; }

  CSpriteController m_A;
  CSpriteController m_B;

protected:
  // The state's test: its step's wait, and 17 becomes 0.
  void Tick();
  // The kind's entry action for a state.
  virtual void Enter(int32_t state) = 0;
  // The kind's lasting states in the order of its show.
  virtual std::span<const MonitorStep> Steps() const = 0;
  // The test of a step that waits for the kind's own condition.
  virtual void TickOwn() {}
  bool IsDone(MonitorWait wait);
  // The kind's controllers in the order it steps them.
  virtual std::vector<CSpriteController*> Stepped() = 0;
  // Whether the kind can be in the state between frames (those whose entry moves on at once
  // cannot), and whether it takes the request type.
  bool HasState(int32_t state) const;
  virtual bool TakesType(int32_t type) const { return MonitorIdOfType(type) == m_nId; }
  // The controller that kinds other than Launch add; null for Launch.
  virtual CSpriteController* GetC() { return nullptr; }
  // A, B and, where the kind has it, C: the order of the saved blocks.
  std::vector<CSpriteController*> Saved();
  // Every stepped controller hidden and stepped once, then idle.
  virtual void Vanish();
  // C on the item's follower; false without item 10.
  bool AttachC(size_t follower);

  // The amount that Bonus and Powerup show on A: it pops in, settles (state 6), zooms away
  // (state 8, on to 13) and fades with the back (13). False for the other states.
  void PopIn(uint32_t fadeMs, uint32_t scaleMs);
  bool EnterAmount(int32_t state);
  static void FadeIn(CSpriteController& controller, uint32_t ms);
  static void FadeOut(CSpriteController& controller, uint32_t ms);
  static void FadeFromCurrent(CSpriteController& controller, uint32_t ms);
  static bool IsIn(int32_t state, std::initializer_list<int32_t> states);
  static CLayoutItemMonitor* FindCasing();

  int32_t m_nId = 0;
  int32_t m_nType = 0;
  int32_t m_nState = 0;
  MonitorRequest m_Request;
  uint32_t m_nTimer = 0;
};

// White text at full opacity with a half shadow, as every monitor draws it.
TextStyle MonitorTextStyle(const char* font, int32_t size, uint32_t flags, int32_t lineSpacing);
