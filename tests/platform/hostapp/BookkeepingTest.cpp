/*
 * Checks the fake host's own accounts: undo depth and log, switch states, refresh counts, open
 * documents and pages. Calls go in through the COM-style interfaces, and the results are read back
 * either through them or directly from `host` and `document`, the model behind them. Several tests
 * pair a success with the neighbouring failure, to pin down the error code and that a refused call
 * changes nothing.
 */
#include <gmock/gmock.h>
#include "tests/platform/hostapp/HostTestSupport.h"

namespace hostapp::test {
namespace {

class BookkeepingTest : public HostFixture {};

// The run's group "qv" with the vector QR code's group nested inside it.
TEST_F(BookkeepingTest, UndoGroupsNestAndAreLogged) {
  ComPtr<IVGDocument> doc = Document();
  ASSERT_EQ(doc->BeginUndoGroup(Bstr(u"qv")), S_OK);
  ASSERT_EQ(doc->BeginUndoGroup(Bstr(u"创建二维码")), S_OK);
  EXPECT_EQ(document->undoDepth, 2);
  ASSERT_EQ(doc->EndUndoGroup(), S_OK);
  ASSERT_EQ(doc->EndUndoGroup(), S_OK);
  EXPECT_EQ(document->undoDepth, 0);
  // Two begins and two ends make four entries. Entry 1 is the inner begin, logged with the depth
  // it produced, 2; entry 3 is the outer end.
  ASSERT_EQ(document->undoLog.size(), 4u);
  EXPECT_EQ(document->undoLog[0].name, u"qv");
  EXPECT_EQ(document->undoLog[1].name, u"创建二维码");
  EXPECT_EQ(document->undoLog[1].depthAfter, 2);
  EXPECT_FALSE(document->undoLog[3].begin);
}

TEST_F(BookkeepingTest, EndingWithoutOpenGroupFails) {
  ComPtr<IVGDocument> doc = Document();
  EXPECT_EQ(doc->EndUndoGroup(), E_FAIL);
  EXPECT_FALSE(TakeErrorDescription(doc.Get(), IID_IVGDocument).empty());
  // The refused call must not drive the depth to -1 or leave an entry in the log.
  EXPECT_EQ(document->undoDepth, 0);
  EXPECT_TRUE(document->undoLog.empty());
}

struct FlagCall {
  bool batch;  // else live updates
  VARIANT_BOOL value;
  bool expected;
};

TEST_F(BookkeepingTest, BatchModeAndLiveUpdatesKeepFlagAndCount) {
  constexpr std::array<FlagCall, 5> calls = {{
      {true, VARIANT_TRUE, true},
      {false, VARIANT_FALSE, false},
      {true, 1, true},  // any non-zero value is on
      {true, VARIANT_FALSE, false},
      {false, VARIANT_TRUE, true},
  }};
  for (const FlagCall& call : calls) {
    // 0x77 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a getter that writes nothing
    // fails the check below.
    VARIANT_BOOL now = 0x77;
    if (call.batch) {
      App()->put_BatchMode(call.value);
      App()->get_BatchMode(&now);
    } else {
      App()->put_LiveUpdates(call.value);
      App()->get_LiveUpdates(&now);
    }
    EXPECT_EQ(now, call.expected ? VARIANT_TRUE : VARIANT_FALSE);
  }
  // Three rows use batch mode and two use live updates. The getters ran as often as the setters,
  // so these numbers also show that reads are not counted.
  EXPECT_EQ(host.State().batchModeCalls, 3);
  EXPECT_EQ(host.State().liveUpdatesCalls, 2);
}

TEST_F(BookkeepingTest, RefreshesAreCountedPerTarget) {
  App()->Refresh();
  ComPtr<IVGWindow> window;
  ASSERT_EQ(App()->get_ActiveWindow(window.GetAddressOf()), S_OK);
  window->Refresh();
  window->Refresh();
  // The application's refresh and the window's two refreshes go to separate counters.
  EXPECT_EQ(host.State().refreshCount, 1);
  EXPECT_EQ(host.State().windowRefreshCount, 2);
}

TEST_F(BookkeepingTest, DocumentCountAndNoDocumentAnswers) {
  ComPtr<IVGDocuments> list;
  int32_t count = -1;
  App()->get_Documents(list.GetAddressOf());
  list->get_Count(&count);
  EXPECT_EQ(count, 1);
  // `list` was fetched before the document closed, so the zero below shows that it follows the
  // host's state and is no snapshot.
  host.CloseDocument(document);
  list->get_Count(&count);
  EXPECT_EQ(count, 0);
  ComPtr<IVGDocument> none;
  // Having no document is a normal answer here, S_OK with a null pointer, while asking for the
  // selection range is an error with a description.
  EXPECT_EQ(App()->get_ActiveDocument(none.GetAddressOf()), S_OK);
  EXPECT_FALSE(none);
  ComPtr<IVGShapeRange> range;
  EXPECT_EQ(App()->get_ActiveSelectionRange(range.GetAddressOf()), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(App(), IID_IVGApplication), u"No document is open.");
}

TEST_F(BookkeepingTest, PagesAreAddedSizedAndActivated) {
  ComPtr<IVGPage> page;
  ASSERT_EQ(Document()->AddPages(1, 50, 30, page.GetAddressOf()), S_OK);
  // Adding a page does not switch to it. `activePage` counts from 0 and get_Index from 1, so the
  // added page is index 2 although it will be `activePage` 1.
  EXPECT_EQ(document->activePage, 0u);
  ASSERT_EQ(page->Activate(), S_OK);
  int32_t index = 0;
  page->get_Index(&index);
  EXPECT_EQ(index, 2);
  ComPtr<IVGPage> active;
  App()->get_ActivePage(active.GetAddressOf());
  // Written through `active` and read through `page`: both must reach the same page, whose width
  // goes from 50 to 80 while its height stays 30.
  active->put_SizeWidth(80);
  double width = 0, height = 0;
  page->get_SizeWidth(&width);
  page->get_SizeHeight(&height);
  EXPECT_DOUBLE_EQ(width, 80);
  EXPECT_DOUBLE_EQ(height, 30);
  EXPECT_EQ(active->put_SizeHeight(0), E_INVALIDARG);
  EXPECT_EQ(Document()->AddPages(0, 50, 30, page.GetAddressOf()), E_INVALIDARG);
}

}  // namespace
}  // namespace hostapp::test
