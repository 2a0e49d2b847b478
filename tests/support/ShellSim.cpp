/*
 * Runs the real window, manager, state and dialog code without a display, on a clock that tests
 * move frame by frame. Start resets the program's globals, opens the window, packs generated art
 * into an archive, loads a box font and enters a recording screen over which dialogs open. Tests
 * then script input or send commands, run frames and read back phases, commands, pixels and
 * settings. Much of the state is global, so one simulation runs at a time, and Stop has to undo
 * what Start set up before the next begins.
 */
#include "ShellSim.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game/ZanGameApp.h"
#include "app/game/ZanGameWnd.h"
#include "app/gui/ZanGui.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/info/ZanInfo.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/picture/ZanPngWriter.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/text/ZanText.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/audio/DsTypes.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/win32/FakeClock.h"
#include "SteppingClock.h"
#include "platform/win32/ScriptedInput.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinWindow.h"
#include "shell/build/BuildParameters.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/factory/DialogFactory.h"
#include "shell/kel/DisplayModes.h"
#include "shell/game/GameApp.h"
#include "shell/game/GameWnd.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgr.h"
#include "shell/kel/KelRoot.h"
#include "shell/sound/KelSounds.h"
#include "shell/logic/GameLogics.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/BaseState.h"
#include "shell/state/StateMedia.h"
#include "shell/state/StateMgr.h"
#include "shell/users/UserProfiles.h"
#include "CueSounds.h"
#include "FontFixtures.h"
#include "GameplayLinkDoubles.h"
#include "WavWriter.h"

namespace {

// The running simulation, set by Start and cleared by Stop. The state factory is a plain function
// and the manager is created by the app, so both reach the simulation through this pointer.
ShellSim* g_pSim = nullptr;
int g_nUnderneathUpdates = 0;
int g_nSoundPlays = 0;
std::vector<ShellSim::Command> g_UnderneathCommands;

// The screen the dialogs open over: it counts its frames and the commands offered to it, and
// takes none of them.
class CRecordingScreen : public CBaseState {
public:
  bool Update() override {
    ++g_nUnderneathUpdates;
    return CBaseState::Update();
  }
  bool OnCommand(int32_t, int32_t id, LPARAM lParam) override {
    g_UnderneathCommands.push_back({id, lParam});
    return false;
  }
};

// The recording screen comes first, then a state made by the test's own makeState, and the game's
// dialogs last. A test can thus replace a dialog by returning its own state for that id.
CZanGameState* CreateSimState(int32_t id, int32_t, int32_t, int32_t) {
  if (id == ShellSim::kUnderneathState) {
    return new CRecordingScreen();
  }
  CZanGameState* own = g_pSim != nullptr ? g_pSim->MadeState(id) : nullptr;
  return own != nullptr ? own : CreateDialogState(id);
}

// The game manager with only what the dialogs need: frames without pacing (the simulation
// sets the clock), and every command recorded before it is handled.
class CSimGameMgr : public CGameMgr {
public:
  bool Init(CZanGameWnd* wnd, const char* cmdLine) override {
    // This calls the base manager directly and passes over CGameMgr's Init, so the window handle
    // that the rest of the shell reads is set here.
    if (!CZanGameMgr::Init(wnd, cmdLine)) {
      return false;
    }
    g_hWnd = wnd->GetHwnd();
    SetFrameCap(0);
    return true;
  }
  bool OnCommand(int32_t code, int32_t id, LPARAM lParam) override {
    if (g_pSim != nullptr) {
      g_pSim->Record(id, lParam);
    }
    return CGameMgr::OnCommand(code, id, lParam);
  }
};

// The game's window (input goes to the manager) and accelerators over the simulation's manager.
class CSimApp : public CZanGameApp {
public:
  CZanGameWnd* NewWnd() override { return new CGameWnd(); }
  CZanGameMgr* NewMgr() override { return new CSimGameMgr(); }
};

// Every printable ASCII character a box, so typed names print.
fontfix::BoxFont AsciiBoxFont() {
  fontfix::BoxFont font;
  // Covers codes 32 to 126, which makes 95 glyphs. The space gets an empty box but the same 640 as
  // the others.
  for (char32_t c = 32; c < 127; ++c) {
    const bool blank = c == U' ';
    font.glyphs.push_back({c, 640, 0, 0, static_cast<int16_t>(blank ? 0 : 512),
                           static_cast<int16_t>(blank ? 0 : 512)});
  }
  return font;
}

void AddSet(std::vector<rezfix::Item>* items, const std::string& folder,
            std::initializer_list<int> frames, uint32_t width, uint32_t height, uint32_t argb) {
  std::string path = folder;
  // The archive's folders stand for the underscores of a set name, so "BUTTONS/TIPS_CONTINUE"
  // becomes "BUTTONS/TIPS/CONTINUE", with the frames as 1.png, 2.png and so on inside it.
  std::replace(path.begin(), path.end(), '_', '/');
  for (const int frame : frames) {
    items->push_back({path + "/" + std::to_string(frame) + ".png",
                      ShellSim::Png(width, height, argb)});
  }
}

}  // namespace

// What lives from one Start to the matching Stop. Members are destroyed in reverse order, so the
// text system goes before the font records it was started from, and those before the folder that
// holds the font file.
struct ShellSim::Parts {
  CSteppingClock clock;
  CSimApp app;
  // Its address serves as the instance handle given to the app; its value has no meaning.
  char token = 0;
  rezfix::TempFolder folder;
  CZanInfo fontInfo;
  CZanText text;
  CZanText* savedText = nullptr;
  std::unique_ptr<RecordingLinks> links;
  std::unique_ptr<CueSounds> cues;
  // The time at which the latest frame was due, kept apart from the clock because a stepping clock
  // can run ahead of it.
  uint64_t nextFrame = 0;
};

ShellSim::ShellSim() : ShellSim(Options{}) {}

ShellSim::ShellSim(Options options) : m_Options(std::move(options)) {}

ShellSim::~ShellSim() { Stop(); }

std::string ShellSim::Png(uint32_t width, uint32_t height, uint32_t argb) {
  const std::vector<uint32_t> pixels(size_t{width} * height, argb);
  std::vector<uint8_t> bytes;
  // Rows are width * 4 bytes apart. The flag asks for alpha when the colour is not opaque:
  // 0xFF808080 has 0xFF on top and gives false.
  CZanPngWriter::WriteArgb(pixels.data(), width, height, size_t{width} * 4, (argb >> 24) != 0xFF,
                           bytes);
  return {bytes.begin(), bytes.end()};
}

std::vector<rezfix::Item> ShellSim::StandardArt() {
  std::vector<rezfix::Item> items;
  const std::string dialogs = "GAME/IMAGES/DIALOGS/";
  // The options pane holds three boxes and three sliders above its buttons.
  struct Pane {
    const char* name;
    uint32_t width;
    uint32_t height;
  };
  for (const Pane& pane : {Pane{"GENERIC", 490, 420}, Pane{"INGAMEMENU", 490, 420},
                           Pane{"QUIT", 490, 420}, Pane{"OPTIONS", 420, 480},
                           Pane{"TIPS", 490, 420}}) {
    AddSet(&items, dialogs + "PANES/" + pane.name, {0}, pane.width, pane.height, kCleanPaneColour);
    AddSet(&items, dialogs + "PANES/" + pane.name, {1}, pane.width, pane.height, kPaneColour);
  }
  for (const char* button :
       {"OK", "CANCEL", "YES", "NO", "CLOSE", "RESUME", "QUIT", "OPTIONS", "HELP", "ENDGAME",
        "SCREENSAVER", "NEXT", "PREV", "BIGOK", "TIPS_CONTINUE", "TIPS_DISABLE", "QUITTOTITLE",
        "QUITTODESKTOP", "QUITCANCEL"}) {
    AddSet(&items, dialogs + "BUTTONS/" + button, {1, 2, 3, 4}, 120, 40, kButtonColour);
  }
  AddSet(&items, dialogs + "FADES", {1}, 16, 12, 0xFF000000);
  AddSet(&items, dialogs + "EDITS", {1}, 360, 36, kEditColour);
  AddSet(&items, dialogs + "EDITS", {2}, 360, 36, kEditFocusedColour);
  AddSet(&items, dialogs + "CHECKBOXES", {1, 2, 3, 4}, 24, 24, 0xFF808080);
  AddSet(&items, dialogs + "SLIDERS", {1, 2, 3, 4}, 20, 30, 0xFFA0A0A0);
  AddSet(&items, dialogs + "SLIDERS/RANGE", {1, 2}, 280, 10, 0xFF606060);
  AddSet(&items, dialogs + "HEADERS/LOGO", {1}, 300, 60, 0xFF8080FF);
  AddSet(&items, dialogs + "HEADERS/QUITCONFIRMATION", {1}, 300, 60, 0xFF80FF80);
  AddSet(&items, "GAME/IMAGES/TIPS/GEARS", {1}, 40, 40, 0xFFFFFF00);
  AddSet(&items, "DIALOGS/USERLIST/IMAGES/PANE", {0}, 500, 600, kCleanPaneColour);
  AddSet(&items, "DIALOGS/USERLIST/IMAGES/PANE", {1}, 500, 600, kPaneColour);
  for (const char* button : {"NEW", "DELETE", "OK"}) {
    AddSet(&items, std::string("DIALOGS/USERLIST/IMAGES/BUTTONS/") + button, {1, 2, 3, 4}, 120, 40,
           kButtonColour);
  }
  for (const char* clean : {"CLEANNORMAL", "CLEANSELECTED"}) {
    AddSet(&items, std::string("DIALOGS/USERLIST/IMAGES/BUTTONS/") + clean, {1, 4}, 300, 50,
           kProfileColour);
  }
  AddSet(&items, "DIALOGS/USERNAME/IMAGES/PANE", {0}, 500, 350, kCleanPaneColour);
  AddSet(&items, "DIALOGS/USERNAME/IMAGES/PANE", {1}, 500, 350, kPaneColour);
  // 64 samples at 22050 Hz last about 3 ms, enough for a sound that loads and plays.
  const std::vector<uint8_t> wav = ZanTestWav::Pcm16(1, 22050, std::vector<int16_t>(64, 1000));
  for (const char* sound : {"TICK", "POP", "BADCLICK"}) {
    items.push_back({std::string("GAME/SOUNDS/") + sound + ".wav", {wav.begin(), wav.end()}});
  }
  return items;
}

// Returns false so that a failing step can record its reason and leave in one statement.
bool ShellSim::Fail(const std::string& why) {
  m_sError = why;
  return false;
}

bool ShellSim::Start() {
  // A second Start begins afresh, as Stop does nothing when the simulation is not running.
  Stop();
  m_pParts = std::make_unique<Parts>();
  g_pSim = this;
  g_nUnderneathUpdates = 0;
  g_UnderneathCommands.clear();
  m_Commands.clear();
  ResetGameGlobalsForTests();
  g_Options = GameOptions{};
  // Copied from a named default: gcc's release build takes a temporary's texts for unset.
  const BuildParameters defaults;
  g_BuildParams = defaults;
  ClearUsers();
  ResetUserProfile(&g_CurrentUser);
  g_DialogDesc = DialogDesc{};
  g_LastDialogButton = 0;
  // The default folder lies inside the temporary one and vanishes with it at Stop. A folder given
  // in the options is joined to the file name as it stands, so it must end with its separator.
  m_sUserData = !m_Options.userData.empty() ? m_Options.userData
                                            : m_pParts->folder.MakeDir("user") + "/";
  g_sUserDataPath = m_sUserData;
  g_sIniFile = m_sUserData + "VirezaduVuvuziv.ini";
  // Set before the steps that can fail: after a false return, Stop or the destructor still takes
  // down whatever had been started.
  m_bStarted = true;
  if (!StartWindow() || !StartArchive() || !StartText()) {
    return false;
  }
  // The links and cues are in place before the first state is entered.
  m_pParts->links = std::make_unique<RecordingLinks>();
  m_pParts->cues = std::make_unique<CueSounds>();
  if (m_Options.bHearCues) {
    m_pParts->cues->Fill();
  }
  g_StateMgr.Init(&CreateSimState);
  if (!g_StateMgr.ChangeState(kUnderneathState, 0, 0, 1)) {
    return Fail("the screen underneath did not start");
  }
  RunFrames(1);
  return true;
}

bool ShellSim::StartWindow() {
  ResetWindowLayerForTests(m_Options.backend);
  GfxResetForTests();
  ZanAudioSetBackend(ZanAudioBackend::Manual);
  g_nSoundPlays = 0;
  // The hook is used as a counter: it sees each call, counts the plays and answers DS_OK, so no
  // call is made to fail.
  ZanDsSetFailHook([](ZanDsCall call) {
    g_nSoundPlays += call == ZanDsCall::Play ? 1 : 0;
    return HRESULT{DS_OK};
  });
  ResetMessageBoxForTests();
  CZanGui::ResetForTests();
  SetActiveClock(&m_pParts->clock);
  // Clock and schedule both begin at startMs with stepping off, so the first frame falls at
  // startMs plus its own length.
  m_pParts->clock.SetStepping(false);
  m_pParts->clock.SetNowMs(m_Options.startMs);
  m_pParts->nextFrame = m_Options.startMs;
  g_bDisplayChanging = false;
  RegisterGameAccelerators();
  if (!m_pParts->app.InitFromArgs(reinterpret_cast<HINSTANCE>(&m_pParts->token), "ShellSim",
                                  kGameResName, "", 0x135, 1024, 768)) {
    return Fail("the window did not open");
  }
  ShowWindow(g_hWnd, SW_SHOWNORMAL);
  SetWindowPos(g_hWnd, HWND_NOTOPMOST, 0, 0, 1024, 768, SWP_NOMOVE);
  g_nWindowWidth = 1024;
  g_nWindowHeight = 768;
  m_pParts->app.SetActive(true);
  auto* mgr = static_cast<CGameMgr*>(m_pParts->app.GetMgr());
  mgr->SetStartFullScreen(false);
  if (!mgr->InitKel()) {
    return Fail("the sprite library did not start");
  }
  RegisterGameLogics();
  return true;
}

bool ShellSim::StartArchive() {
  std::vector<rezfix::Item> items = StandardArt();
  for (const rezfix::Item& extra : m_Options.items) {
    // An item from the options replaces the standard one of the same path, and of two options with
    // one path the later wins. This lets a test change single pictures and keep the rest.
    std::erase_if(items, [&](const rezfix::Item& i) { return i.sPath == extra.sPath; });
    items.push_back(extra);
  }
  const std::string path = m_pParts->folder.Write("main.rez", rezfix::Archive(items));
  if (!g_RezMgr.Open(path.c_str())) {
    return Fail("the archive did not open");
  }
  CZanRezDir* images = g_RezMgr.GetRoot()->FindDir("GAME_IMAGES");
  // A folder from which nothing loaded counts as a failure, since the dialogs are built from this
  // art. The result for the sounds below is not checked.
  if (images == nullptr || LoadMediaFolder(EMediaKind::Images, images, "GAME") == 0) {
    return Fail("the standard art did not load");
  }
  LoadMediaFolder(EMediaKind::Sounds, g_RezMgr.GetRoot()->FindDir("GAME_SOUNDS"), "GAME");
  return true;
}

bool ShellSim::StartText() {
  const std::vector<uint8_t> font = fontfix::WriteBoxFont(AsciiBoxFont());
  m_pParts->folder.Write("fonts/box.ttf", font);
  std::string records;
  for (const char* name : {"Menu", "Title", "Primary"}) {
    // All three names share the one box font file, so text measures alike whichever of them a
    // dialog asks for.
    records += std::string("[font]\nname=") + name + "\nfile=box.ttf\nsystem=true\n";
  }
  if (!m_pParts->fontInfo.ParseText(records.data(), static_cast<int32_t>(records.size()),
                                    nullptr) ||
      !m_pParts->text.Init(&m_pParts->fontInfo, nullptr,
                           (m_pParts->folder.Path() + "/fonts/").c_str())) {
    return Fail("the text system did not start");
  }
  // The global is swapped only after the text system has started, so a failed start leaves the
  // earlier pointer in place.
  m_pParts->savedText = g_pZanText;
  g_pZanText = &m_pParts->text;
  return true;
}

// Takes down what Start built, users before what they use. It also has to cope with a Start that
// stopped halfway, where links and cues may still be null.
void ShellSim::Stop() {
  if (!m_bStarted) {
    return;
  }
  // Cleared first, so a nested Stop returns at once and a RunFrames loop ends.
  m_bStarted = false;
  // The states end while the links, cues, text and sprites they may use still exist; Init with
  // null then drops the factory.
  g_StateMgr.Term();
  g_StateMgr.Init(nullptr);
  m_pParts->links.reset();
  m_pParts->cues.reset();
  // Put back only when the simulation's text system is the one installed, which it is not after a
  // start that failed earlier.
  if (g_pZanText == &m_pParts->text) {
    g_pZanText = m_pParts->savedText;
  }
  m_pParts->text.Term();
  if (g_pFreeTypeLibrary != nullptr) {
    // FreeType frees the library's remaining faces along with it, so the text system must have let
    // go of its fonts by now.
    FT_Done_FreeType(g_pFreeTypeLibrary);
  }
  g_pFreeTypeLibrary = nullptr;
  g_bFreeTypeLibraryExists = false;
  FreeKel();
  DeleteOggDecoderObject();
  g_RezMgr.Term();
  m_pParts->app.Term();
  GfxResetForTests();
  ZanDsSetFailHook(nullptr);
  ZanAudioResetForTests();
  ResetMessageBoxForTests();
  ResetWindowLayerForTests();
  ResetClockForTests();
  ZanResetStartupGlobals();
  ClearUsers();
  ResetUserProfile(&g_CurrentUser);
  ResetGameGlobalsForTests();
  g_DialogDesc = DialogDesc{};
  g_LastDialogButton = 0;
  g_pSim = nullptr;
  // Last, because the active clock lived in here until ResetClockForTests. The temporary folder
  // and its archive go too.
  m_pParts.reset();
}

void ShellSim::RunFrames(int count) {
  for (int i = 0; i < count && m_bStarted; ++i) {
    RunFrame(kFrameMs);
  }
}

void ShellSim::RunFrame(uint32_t ms) {
  if (!m_bStarted) {
    return;
  }
  m_pParts->nextFrame += ms;
  // The clock is never set back. With a frame due at 1020 and a stepping clock already at 1035, it
  // stays at 1035; the next 20 ms frame is due at 1040 and lands there, so one overrun does not
  // shift the later frames.
  m_pParts->clock.SetNowMs(std::max<uint64_t>(m_pParts->clock.MonotonicMs(),
                                              m_pParts->nextFrame));
  m_pParts->app.RunPass(g_hWnd);
}

void ShellSim::RunMs(uint32_t ms) {
  // Rounds up to whole frames and runs at least one: if a frame were 16 ms, 40 ms would give (40 +
  // 15) / 16 = 3 frames, and 0 ms gives 1.
  RunFrames(static_cast<int>(std::max<uint32_t>(1, (ms + kFrameMs - 1) / kFrameMs)));
}

// The phase is looked at before each frame, so no frame runs when it is already reached, and once
// more after the last. Phase gives -1 without a dialog, so waiting for -1 waits for the dialog to
// go.
bool ShellSim::RunUntilPhase(int32_t phase, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (Phase() == phase) {
      return true;
    }
    RunFrames(1);
  }
  return Phase() == phase;
}

bool ShellSim::RunUntilClosed(int maxFrames) {
  for (int i = 0; i < maxFrames && Dialog() != nullptr; ++i) {
    RunFrames(1);
  }
  return Dialog() == nullptr;
}

void ShellSim::Click(int x, int y) {
  // The pointer is moved there first, so the control under it sees the mouse arrive before the
  // press.
  ScriptMouseMove(x, y);
  ScriptClick(EMouseButton::Left, x, y);
}
void ShellSim::MouseDown(int x, int y) { ScriptMouseButton(EMouseButton::Left, true, x, y); }
void ShellSim::MouseUp(int x, int y) { ScriptMouseButton(EMouseButton::Left, false, x, y); }
void ShellSim::MouseMove(int x, int y) { ScriptMouseMove(x, y); }
void ShellSim::Key(int vk) { ScriptKeyPress(vk); }

// Unlike Key, the two modifier calls run a frame themselves, so the game's time moves on by
// kFrameMs.
void ShellSim::KeyWithShift(int vk) { KeyWithModifier(VK_LSHIFT, vk); }

void ShellSim::KeyWithCtrl(int vk) { KeyWithModifier(VK_LCONTROL, vk); }

void ShellSim::KeyWithModifier(int modifier, int vk) {
  // The modifier stays down until the key has been handled: states read it as it is then.
  ScriptKey(modifier, true);
  ScriptKeyPress(vk);
  RunFrames(1);
  ScriptKey(modifier, false);
}

void ShellSim::Type(const char* utf8) { ScriptText(utf8); }

void ShellSim::SetClipboard(const char* utf8) { SetClipboardTextUtf8(utf8); }

void ShellSim::Send(int32_t id, LPARAM lParam) {
  // SendMessageA returns after the window has handled the message, so no frame is needed for the
  // command to arrive.
  SendMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(id), lParam);
}

std::vector<int32_t> ShellSim::CommandIds() const {
  std::vector<int32_t> ids;
  for (const Command& c : m_Commands) {
    ids.push_back(c.id);
  }
  return ids;
}

bool ShellSim::Saw(int32_t id) const {
  return std::any_of(m_Commands.begin(), m_Commands.end(),
                     [id](const Command& c) { return c.id == id; });
}

CDialogBaseState* ShellSim::Dialog() const {
  // Null when the current state is not a dialog, as with the recording screen, or when there is
  // none.
  return dynamic_cast<CDialogBaseState*>(g_StateMgr.GetCurrentState());
}

int32_t ShellSim::Phase() const {
  CDialogBaseState* dialog = Dialog();
  return dialog != nullptr ? dialog->GetPhase() : -1;
}

int32_t ShellSim::CurrentStateId() const { return GetCurrentStateId(); }

int ShellSim::UnderneathUpdates() const { return g_nUnderneathUpdates; }

const std::vector<ShellSim::Command>& ShellSim::UnderneathCommands() const {
  return g_UnderneathCommands;
}

// Reads the settings file from disk, so it shows what has been written there, not g_Options; a
// missing file gives an empty text.
std::string ShellSim::SettingsText() const {
  std::ifstream in(g_sIniFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

uint32_t ShellSim::PixelOf(const char* set, int32_t frame, int x, int y) {
  CImage* image =
      g_ZanKel.m_pImageMgr != nullptr ? g_ZanKel.m_pImageMgr->GetImage(set, frame) : nullptr;
  // A missing set, frame or texture gives 0, which a test cannot tell from a pixel that is itself
  // 0.
  return image != nullptr && image->m_pTex != nullptr ? image->m_pTex->GetPixel(x, y) : 0;
}

int ShellSim::SoundPlays() const { return g_nSoundPlays; }

// A null result, from the maker or for want of one, sends CreateSimState on to the game's dialogs.
CZanGameState* ShellSim::MadeState(int32_t id) const {
  return m_Options.makeState != nullptr ? m_Options.makeState(id) : nullptr;
}

// This and the accessors below reach into the parts, which exist from Start until Stop; a
// reference kept past Stop dangles.
CFakeClock& ShellSim::Clock() { return m_pParts->clock; }

void ShellSim::SetClockStepping(bool stepping) { m_pParts->clock.SetStepping(stepping); }

RecordingLinks& ShellSim::Links() { return *m_pParts->links; }

CueSounds& ShellSim::Cues() { return *m_pParts->cues; }
