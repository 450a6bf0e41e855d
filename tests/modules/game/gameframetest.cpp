/*
 * Backs the recording frame's drawing overrides and the test program's game hooks. Each picture or
 * text the game frame creates becomes a FakeSprite appended to the deque sprites. Each drawing
 * step is logged into steps under the frame's current tick count, so tests read back what was
 * shown, on which tick and with what alpha. Fakes are only marked deleted, never removed, so the
 * CVSPRITE handles given out earlier keep pointing at their entries. SetTestGame routes the game's
 * create and destroy hooks to gCreate and gDestroy.
 */
#include "tests/modules/game/gameframetest.h"

#include "base/libc/cvgamehooks.h"

#include <gtest/gtest.h>

namespace gftest {

// Set by a fixture for the length of a test; when empty, the hooks return 1 without doing
// anything.
std::function<int()> gCreate;
std::function<int()> gDestroy;

// Converts each wide character to a char one by one, so only plain ASCII names read back as
// written.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Scans steps in log order and returns the first match's tick, or -1 when no step has this text.
int RecordingFrame::TickOf(const std::string& what) const
{
    for (const Step& step : steps) {
        if (step.what == what) return step.tick;
    }
    return -1;
}

std::vector<int> RecordingFrame::TicksOf(const std::string& what) const
{
    std::vector<int> ticksOf;
    for (const Step& step : steps) {
        if (step.what == what) ticksOf.push_back(step.tick);
    }
    return ticksOf;
}

std::vector<std::wstring> RecordingFrame::Shown() const
{
    std::vector<std::wstring> shown;
    for (const FakeSprite& sprite : sprites) {
        if (!sprite.deleted) shown.push_back(sprite.name);
    }
    return shown;
}

FakeSprite* RecordingFrame::Fake(const CVSPRITE* sprite)
{
    for (FakeSprite& fake : sprites) {
        if (fake.sprite.get() == sprite) return &fake;
    }
    ADD_FAILURE() << "not a sprite of this frame";
    return &sprites.front();
}

// A deque's push_back keeps the addresses of earlier elements, so FakeSprite pointers and their
// sprite handles stay valid as more are added.
FakeSprite* RecordingFrame::Add(const std::wstring& name, int alpha, int z)
{
    sprites.push_back(FakeSprite{name, alpha, z});
    return &sprites.back();
}

void RecordingFrame::CreateLayers()
{
    layer = std::make_unique<CVLAYER_SPRITES>();
    pLayer = layer.get();
    Log("layers");
}

void RecordingFrame::DeleteLayers()
{
    // The window takes its layers and everything in them along.
    for (FakeSprite& sprite : sprites) sprite.deleted = true;
    layer.reset();
    Log("drop layers");
}

CVSPRITE* RecordingFrame::NewPicture(const wchar_t* file)
{
    // Pictures start at alpha 32 and z 0; texts take the z and alpha the frame passes.
    FakeSprite* fake = Add(file, 32, 0);
    Log("show " + Narrow(file));
    return fake->sprite.get();
}

CVSPRITE* RecordingFrame::NewText(const wchar_t* text, int z, int alpha)
{
    FakeSprite* fake = Add(text, alpha, z);
    Log("text " + Narrow(text));
    return fake->sprite.get();
}

void RecordingFrame::DeleteSprite(CVSPRITE* sprite)
{
    FakeSprite* fake = Fake(sprite);
    // A second delete of the same fake is flagged as a failure, but the delete is still applied
    // and logged.
    EXPECT_FALSE(fake->deleted) << "deleted twice: " << Narrow(fake->name);
    fake->deleted = true;
    Log("delete " + Narrow(fake->name));
}

int RecordingFrame::GetAlpha(const CVSPRITE* sprite) const
{
    // Fake is non-const because it may report a failure, hence the const_cast.
    return const_cast<RecordingFrame*>(this)->Fake(sprite)->alpha;
}

void RecordingFrame::SetAlpha(CVSPRITE* sprite, int alpha) { Fake(sprite)->alpha = alpha; }

namespace {
int TestCreate() { return gCreate ? gCreate() : 1; }
int TestDestroy() { return gDestroy ? gDestroy() : 1; }
}  // namespace

// Installs only the create and destroy hooks; the third hook is left null.
void SetTestGame() { CvSetGame(CvGameHooks{TestCreate, TestDestroy, nullptr}, CV_VARIANT_GAME1); }

}  // namespace gftest
