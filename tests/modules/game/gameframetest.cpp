#include "tests/modules/game/gameframetest.h"

#include <gtest/gtest.h>

namespace gftest {

std::function<int()> gCreate;
std::function<int()> gDestroy;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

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

void RecordingFrame::CreateLayers()
{
    pSpriteLayer = reinterpret_cast<CVLAYER_SPRITES*>(&layerToken);
    Log("layers");
}

void RecordingFrame::DeleteLayers()
{
    // The window takes its layers and everything in them along.
    for (FakeSprite& sprite : sprites) sprite.deleted = true;
    Log("drop layers");
}

CVSPRITE* RecordingFrame::NewPicture(const wchar_t* file)
{
    sprites.push_back({file, 32, 0, false});
    Log("show " + Narrow(file));
    return reinterpret_cast<CVSPRITE*>(&sprites.back());
}

CVSPRITE* RecordingFrame::NewText(const wchar_t* text, int z, int alpha)
{
    sprites.push_back({text, alpha, z, false});
    Log("text " + Narrow(text));
    return reinterpret_cast<CVSPRITE*>(&sprites.back());
}

void RecordingFrame::DeleteSprite(CVSPRITE* sprite)
{
    FakeSprite* fake = Fake(sprite);
    EXPECT_FALSE(fake->deleted) << "deleted twice: " << Narrow(fake->name);
    fake->deleted = true;
    Log("delete " + Narrow(fake->name));
}

int RecordingFrame::GetAlpha(const CVSPRITE* sprite) const
{
    return reinterpret_cast<const FakeSprite*>(sprite)->alpha;
}

void RecordingFrame::SetAlpha(CVSPRITE* sprite, int alpha) { Fake(sprite)->alpha = alpha; }

}  // namespace gftest

// The game hooks of the test program.
int GameCreate() { return gftest::gCreate ? gftest::gCreate() : 1; }
int GameDestroy() { return gftest::gDestroy ? gftest::gDestroy() : 1; }
void GameOnLowMemory() {}
