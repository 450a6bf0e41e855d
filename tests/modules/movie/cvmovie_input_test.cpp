// The cut-scene screen's controls: pointer, keys, focus frames and buttons.
#include "tests/modules/movie/moviefixture.h"

#include <gtest/gtest.h>

namespace dmtest {
namespace {

// Three controls below MAIN: a button at (100, 100), a check box at (10, 10) and
// a slider of kCutSliderPhases phases, 100 wide, at (200, 10).
constexpr const char* kControls =
    "[MAIN]\n0 = START, SCRIPT, \"B\"\n0 = START, SCRIPT, \"C\"\n0 = START, SCRIPT, \"S\"\n"
    "[B]\n0 = SET, BUTTON, \"movies/button.spr\", \"GO\"\n0 = SET, POS, 100, 100, 5\n"
    "[C]\n0 = SET, CHECK, \"movies/check.spr\", \"BOX\"\n0 = SET, POS, 10, 10, 5\n"
    "[S]\n0 = SET, SLIDER, \"movies/slider.spr\", \"VOL\"\n0 = SET, POS, 200, 10, 5\n";

// Plays the three-control script, so timeline 0 is MAIN and timelines 1 to 3 are the button, check
// box and slider. These are the FocusIndex values expected below.
class MovieInput : public MovieTest {
protected:
    void SetUp() override
    {
        Play(kControls);
        GiveFocusFrames();
        // One tick is needed because lines at time 0 run in the first tick.
        Run(1);
    }
    CVMOVIEOBJECT* Button() { return movie->FindObject("GO"); }
};

TEST_F(MovieInput, ButtonPressReleaseAndDragOff)
{
    EXPECT_EQ(movie->ButtonCount, 1);
    // (110, 110) lies inside the button at (100, 100). The press shows phase 1, sets Value and
    // ButtonDown, and moves the focus to the button's timeline.
    EXPECT_EQ(movie->OnStylus(CV_STYLUS_DOWN, 110, 110, -1), 1);
    EXPECT_EQ(Button()->pSprite->Phase, 1);
    EXPECT_EQ(Button()->Value, 1);
    EXPECT_EQ(movie->ButtonDown, 1);
    EXPECT_EQ(movie->FocusIndex, 1);
    movie->OnStylus(CV_STYLUS_MOVE, 120, 110, -1);
    EXPECT_EQ(Button()->pSprite->Phase, 1) << "still on it";
    movie->OnStylus(CV_STYLUS_UP, 120, 110, -1);
    EXPECT_EQ(Button()->pSprite->Phase, 0) << "the release restores it";
    EXPECT_EQ(movie->ButtonDown, 0);
    movie->OnStylus(CV_STYLUS_DOWN, 110, 110, -1);
    // Dragging off the button releases it immediately, so the later release at that point finds
    // nothing pressed.
    movie->OnStylus(CV_STYLUS_MOVE, 300, 200, -1);
    EXPECT_EQ(Button()->pSprite->Phase, 0) << "moving off restores it at once";
    EXPECT_EQ(movie->ButtonDown, 0);
    movie->OnStylus(CV_STYLUS_UP, 300, 200, -1);
    EXPECT_EQ(Button()->pSprite->Phase, 0);
}

TEST_F(MovieInput, CheckBoxAndSliderByPointer)
{
    // Each press toggles the check box, and the focus frame for check boxes joins the layer.
    movie->OnStylus(CV_STYLUS_DOWN, 12, 12, -1);
    EXPECT_EQ(movie->GetValue("BOX"), 1);
    EXPECT_EQ(movie->FindObject("BOX")->pSprite->Phase, 1);
    EXPECT_EQ(movie->FocusIndex, 2);
    EXPECT_TRUE(InLayer(movie->FocusSprites[CVMOVIEFOCUS_CHECK]));
    movie->OnStylus(CV_STYLUS_DOWN, 12, 12, -1);
    EXPECT_EQ(movie->GetValue("BOX"), 0);
    movie->OnStylus(CV_STYLUS_DOWN, 200 + 50, 15, -1);
    // Worked value: the slider starts at x 200 and is 100 wide, so a press at 250 is halfway and
    // selects 50 * kCutSliderPhases / 100.
    EXPECT_EQ(movie->GetValue("VOL"), 50 * dmtools::kCutSliderPhases / 100);
    EXPECT_EQ(movie->FocusIndex, 3);
    EXPECT_FALSE(InLayer(movie->FocusSprites[CVMOVIEFOCUS_CHECK]));
    EXPECT_TRUE(InLayer(movie->FocusSprites[CVMOVIEFOCUS_SLIDER]));
    // An unknown name gives -1.
    EXPECT_EQ(movie->GetValue("NONE"), -1);
}

TEST_F(MovieInput, KeysMoveTheFocusAndChangeControls)
{
    // In these expectations, key 3 moves the focus forward, 2 moves it back, 6 toggles the focused
    // check box, and 1 and 0 raise and lower the slider.
    movie->OnKey(CV_KEY_DOWN, 3, 0);
    EXPECT_EQ(movie->FocusIndex, 1);
    movie->OnKey(CV_KEY_DOWN, 3, 0);
    EXPECT_EQ(movie->FocusIndex, 2);
    movie->OnKey(CV_KEY_DOWN, 6, 0);
    EXPECT_EQ(movie->GetValue("BOX"), 1);
    movie->OnKey(CV_KEY_DOWN, 3, 0);
    EXPECT_EQ(movie->FocusIndex, 3);
    for (int i = 0; i < 10; ++i) movie->OnKey(CV_KEY_DOWN, 1, 0);
    // Ten raises stop at the top phase, kCutSliderPhases - 1.
    EXPECT_EQ(movie->GetValue("VOL"), dmtools::kCutSliderPhases - 1);
    movie->OnKey(CV_KEY_DOWN, 0, 0);
    EXPECT_EQ(movie->GetValue("VOL"), dmtools::kCutSliderPhases - 2);
    movie->OnKey(CV_KEY_DOWN, 3, 0);
    EXPECT_EQ(movie->FocusIndex, 1) << "Down on the last control wraps to the first";
    movie->OnKey(CV_KEY_DOWN, 2, 0);
    EXPECT_EQ(movie->FocusIndex, 3) << "Up from the first wraps to the last";
    // A key release is reported as handled but moves nothing.
    EXPECT_EQ(movie->OnKey(CV_KEY_UP, 3, 0), 1);
    EXPECT_EQ(movie->FocusIndex, 3);
}

TEST_F(MovieInput, FocusSkipsTimelinesThatAreNoControls)
{
    // Timeline 0 (MAIN) holds no control and 99 is past the last timeline, so both calls fail and
    // nothing gets focus.
    EXPECT_EQ(movie->Focus(0), 0);
    EXPECT_EQ(movie->Focus(99), 0);
    EXPECT_EQ(movie->FocusIndex, -1);
    movie->FocusByName("VOL");
    EXPECT_EQ(movie->FocusIndex, 3);
    EXPECT_EQ(movie->pFocusSprite->PosX, 200);
    // The focus frame is placed at the control's x with z 1000.
    EXPECT_EQ(movie->pFocusSprite->PosZ, 1000);
    movie->Unfocus();
    EXPECT_EQ(movie->pFocusSprite, nullptr);
    // After Unfocus, only the three controls' sprites remain in the layer.
    EXPECT_EQ(layer->Sprites.Count(), 3);
}

TEST_F(MovieInput, FocusFollowsRemovals)
{
    movie->FocusByName("VOL");
    // Removing the button's timeline shifts the slider from index 3 to 2, and the focus follows
    // it.
    movie->StopScript("B");
    EXPECT_EQ(movie->FocusIndex, 2);
    EXPECT_EQ(movie->ButtonCount, 0);
    movie->StopScript("S");
    // Stopping the focused control's timeline clears the focus and its frame.
    EXPECT_EQ(movie->FocusIndex, -1);
    EXPECT_EQ(movie->pFocusSprite, nullptr);
}

// Passes only if the focus frames are deleted exactly once across KILLFOCUS, reloads through the
// layer and the destructor.
TEST_F(MovieInput, FocusFramesAreDeletedOnce)
{
    movie->FocusByName("BOX");
    // KILLFOCUS with a frame in the layer, then a load and the destructor.
    WriteFile("k.cut", "[MAIN]\n0 = KILLFOCUS\n");
    movie->LoadA("k.cut");
    GiveFocusFrames();
    Run(1);
    // KILLFOCUS deleted the frames, including the one shown in the layer, and cleared the
    // pointers.
    for (CVSPRITE* frame : movie->FocusSprites) EXPECT_EQ(frame, nullptr);
    Play(kControls);
    GiveFocusFrames();
    Run(1);
    movie->FocusByName("GO");
    Play(kControls);  // deletes the shown frame through the layer
    for (CVSPRITE* frame : movie->FocusSprites) EXPECT_EQ(frame, nullptr);
    GiveFocusFrames();
    Run(1);
    movie->FocusByName("BOX");
}

TEST_F(MovieInput, LayerDeletedAfterDeactivateKeepsTheFrames)
{
    movie->FocusByName("BOX");
    movie->Deactivate();
    // The window and layer go before the movie, so pLayer is cleared to keep the movie from
    // reaching into them. The frames stay owned by the movie until its reset.
    layer.reset();  // the window goes with its layer
    movie->pLayer = nullptr;
    for (CVSPRITE* frame : movie->FocusSprites) EXPECT_NE(frame, nullptr);
    movie.reset();
}

TEST_F(MovieInput, ButtonsByKey)
{
    WriteFile("bb.cut",
              "[MAIN]\n0 = START, SCRIPT, \"B\"\n0 = START, SCRIPT, \"B\"\n[B]\n"
              "0 = SET, BUTTON, \"movies/button.spr\", \"GO\"\n");
    movie->LoadA("bb.cut");
    Run(1);
    // Two timelines of the same section make two buttons with the same command.
    EXPECT_EQ(movie->ButtonCount, 2);
    movie->NextButton();
    // The first NextButton selects button 0, which lights Objects[1].
    EXPECT_EQ(movie->SelectedButton, 0);
    EXPECT_EQ(movie->Objects[1]->pSprite->Phase, 1);
    movie->NextButton();
    EXPECT_EQ(movie->Objects[1]->pSprite->Phase, 0);
    EXPECT_EQ(movie->Objects[2]->pSprite->Phase, 1);
    movie->NextButton();
    // Past the last button, the selection wraps back to 0.
    EXPECT_EQ(movie->SelectedButton, 0) << "wraps";
    movie->PrevButton();
    EXPECT_EQ(movie->SelectedButton, 1);
    EXPECT_EQ(movie->GetSelectedButtonCommand(), "GO");
    // Index 7 does not exist, so the selection stays as it was.
    movie->SelectButton(7, 1);  // no such button: nothing
    movie->SetButtonIndex(0);
    // This leaves no button selected, and the command then reads as empty.
    EXPECT_EQ(movie->SelectedButton, -1);
    EXPECT_EQ(movie->GetSelectedButtonCommand(), "");
}

TEST_F(MovieInput, NamedValuesTextsAndKnob)
{
    movie->SetValue("BOX", 1);
    EXPECT_EQ(movie->FindObject("BOX")->pSprite->Phase, 1);
    movie->SetSliderValue("VOL", 99);
    // 99 is out of range, and the value read back is the phase the sprite shows, 0.
    EXPECT_EQ(movie->GetValue("VOL"), 0) << "the phase the sprite shows";
    movie->SetSliderValue("VOL", 2);
    EXPECT_EQ(movie->GetValue("VOL"), 2);
    int x = 0, y = 0;
    ASSERT_EQ(movie->GetSliderKnob("VOL", &x, &y), 1);
    // The expected knob x is built from the left edge 200, the per-phase width 100 /
    // kCutSliderPhases, and an offset of -2.
    EXPECT_EQ(x, 200 + 100 / dmtools::kCutSliderPhases * 3 - 2);
    EXPECT_EQ(y, 13);
    movie->SetObjectNumber("VOL", 42, nullptr);
    ASSERT_NE(movie->FindObject("VOL")->pTextSprite, nullptr);
    movie->ClearObjectText("VOL");
    EXPECT_EQ(movie->FindObject("VOL")->pTextSprite, nullptr);
    EXPECT_EQ(movie->HitObject("GO", 100, 100), 1);
    EXPECT_EQ(movie->HitObject("GO", 164, 124), 1) << "edges included";
    // (100, 100) and (164, 124) both hit while 165 misses, so the tested bounds include both
    // edges.
    EXPECT_EQ(movie->HitObject("GO", 165, 124), 0);
}

TEST_F(MovieInput, SliderWithoutPhasesOrWidthGivesZero)
{
    WriteFile("z.cut", "[MAIN]\n0 = SET, SLIDER, \"movies/star.spr\", \"Z\"\n");
    movie->LoadA("z.cut");
    Run(1);
    CVMOVIEOBJECT* slider = movie->FindObject("Z");
    ASSERT_NE(slider->pSprite, nullptr);
    // With a zero width, the pointer press must yield 0 rather than a value computed from the
    // width.
    slider->pSprite->SizeX = 0;
    movie->OnStylus(CV_STYLUS_DOWN, 0, 0, -1);
    EXPECT_EQ(slider->Value, 0);
}

}  // namespace
}  // namespace dmtest
