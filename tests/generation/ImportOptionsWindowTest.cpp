/*
 * Shows the import-options window at two display scales and checks its four controls, then shows
 * one window object repeatedly to check which radio button is set on opening. ShowAndInspect
 * displays the window and runs the given checks while it is up. Clicks are scripted beforehand and
 * are played in the next showing, so their order relative to ShowAndInspect matters.
 */
#include <gtest/gtest.h>
#include <string>
#include "generation/ImportOptionsWindow.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "tests/rendering/SettingsWindowFixture.h"

namespace {

using ImportOptionsTest = SettingsWindowTest;

constexpr std::u16string_view RadioFont = u"微软雅黑, 13, 0, 0, 0, 0, 0";

// The window as a user sees it right after it opens.
constexpr ControlRow Rows[] = {
    {101, u"RadioButton", u"导入文件名+图片", {57, 77, 160, 32}, RadioFont, false, true},
    {102, u"RadioButton", u"导入文件名", {142, 23, 112, 32}, RadioFont, false, true},
    {103, u"RadioButton", u"导入图片", {25, 23, 91, 32}, RadioFont, false, true},
    {104, u"PushButton", u"确认", {41, 130, 181, 43}, u"微软雅黑, 15, 0, 0, 0, 0, 0", false, true},
};

struct ScaleCase {
  int dpi;
  double scale;
};

// The scale is the dpi divided by 96, so 144 gives 1.5.
class ImportOptionsTableTest : public SettingsWindowTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ImportOptionsTableTest, ControlsRightAfterCreationFollowTheTable) {
  // The display's dpi is set before the window object exists, so that its controls are created at
  // that scale.
  SetDisplayDpi(GetParam().dpi);
  ImportOptionsWindow window;
  ShowAndInspect(window, [&] {
    // Paired with Rows by index: both lists must keep the same order, by ids 101 to 104.
    const Control* controls[] = {&window.BothRadio, &window.FileNamesRadio, &window.PicturesRadio,
                                 &window.ConfirmButton};
    for (size_t i = 0; i < std::size(Rows); ++i)
      ExpectControlMatches(*controls[i], Rows[i], GetParam().scale, window.Handle(), window.Handle());
  });
}

INSTANTIATE_TEST_SUITE_P(Scales, ImportOptionsTableTest, ::testing::Values(ScaleCase{96, 1.0}, ScaleCase{144, 1.5}),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param.dpi); });

// Whatever the user chose last time and however the window was left, it opens on the pictures.
TEST_F(ImportOptionsTest, EveryShowingStartsWithOnlyThePicturesChecked) {
  ImportOptionsWindow window;
  const auto expectPicturesOnly = [&] {
    EXPECT_EQ(window.BothRadio.CheckValue(), 0);
    EXPECT_EQ(window.FileNamesRadio.CheckValue(), 0);
    EXPECT_EQ(window.PicturesRadio.CheckValue(), 1);
  };
  ShowAndInspect(window, expectPicturesOnly);
  // This click is played during the second showing, where BothRadio must read 1. The third showing
  // uses the same object and must have dropped that choice.
  ScriptedUser::Instance().Click(window, 101);
  ShowAndInspect(window, [&] { EXPECT_EQ(window.BothRadio.CheckValue(), 1); });
  ShowAndInspect(window, expectPicturesOnly);
}

}  // namespace
