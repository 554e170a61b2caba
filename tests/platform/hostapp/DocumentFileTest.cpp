/*
 * Saves selections and whole documents to files, imports them again and compares the shapes with
 * the originals. A saved file comes back as one group, so the tests look at the group's children
 * or ungroup it first. The files live in the fixture's temporary folder. The failure cases check
 * the error code and description, and that a refused save leaves the disk as it was.
 */
#include <gmock/gmock.h>
#include <filesystem>
#include "platform/framework/files/FilePaths.h"
#include "platform/base/TextCodec.h"
#include "tests/platform/hostapp/HostTestSupport.h"

namespace hostapp::test {
namespace {

// The paged placement's round trip: the selection saved as a template, imported onto a new page
// as one group, and ungrouped back into a selection of the same named shapes.
class DocumentFileTest : public HostFixture {
protected:
  ComPtr<IVGSaveOptions> Options(int32_t filter, int32_t mode, int32_t flags) {
    ComPtr<IVGSaveOptions> options;
    App()->CreateSaveOptions(options.GetAddressOf());
    options->put_Flags(flags);
    options->put_Filter(filter);
    options->put_Mode(mode);
    return options;
  }
  // Overwriting is the default here, so a test may save to the same path again; the refusal
  // without that flag is covered by SaveFailureTest.
  HRESULT SaveSelection(const WideText& path, int32_t flags = VgSaveFlagOverwrite) {
    return Document()->SaveAs(Bstr(path), Options(VgFilterNative, VgSaveSelection, flags).Get());
  }
  // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and
  // the calling test goes on. The page is activated before the import so that the shapes land on
  // it and not on the first page.
  void ImportOntoNewPage(const WideText& path) {
    ComPtr<IVGPage> page;
    ASSERT_EQ(Document()->AddPages(1, 60, 40, page.GetAddressOf()), S_OK);
    ASSERT_EQ(page->Activate(), S_OK);
    ComPtr<IVGImportOptions> importOptions;
    App()->CreateImportOptions(importOptions.GetAddressOf());
    ComPtr<IVGImportFilter> import;
    ASSERT_EQ(Layer()->ImportFile(Bstr(path), VgFilterNative, importOptions.Get(), import.GetAddressOf()), S_OK);
    ASSERT_EQ(import->Finish(), S_OK);
  }

  TempFolder folder;
};

TEST_F(DocumentFileTest, SavedSelectionImportsAsGroupAndUngroupsIntoSelection) {
  ComPtr<IVGShape> box = Rectangle(0, 10, 60, 30), text;
  Layer()->CreateText(5, 35, Bstr(u"姓名"), 14, text.GetAddressOf());
  box->put_Name(Bstr(u"图片1"));
  text->put_Name(Bstr(u"姓名"));
  // With this third shape on the page, saving everything instead of the selection would make the
  // count below 3, not 2.
  Rectangle(100, 0, 5, 5);  // not selected, not saved
  host.Select({document->ActivePage()->ActiveLayer()->shapes[0], document->ActivePage()->ActiveLayer()->shapes[1]});
  // Taken before the save, as the reference for both position and size after the round trip.
  auto boxBefore = BoxOf(box.Get()), textBefore = BoxOf(text.Get());

  ASSERT_EQ(SaveSelection(folder.Text("1.cdr")), S_OK);
  ImportOntoNewPage(folder.Text("1.cdr"));
  int32_t type = 0, count = 0;
  // The import makes its group the active shape, and the Ungroup below relies on that group also
  // being the selection.
  ActiveShape()->get_Type(&type);
  EXPECT_EQ(type, VgShapeGroup);
  ASSERT_EQ(document->activePage, 1u);

  ComPtr<IVGShape> selection;
  App()->get_ActiveSelection(selection.GetAddressOf());
  ASSERT_EQ(selection->Ungroup(), S_OK);
  ComPtr<IVGShapeRange> copy = Selection();
  copy->get_Count(&count);
  ASSERT_EQ(count, 2);
  // The rectangle's box must come back exactly, while the text's four values may differ by
  // rounding, up to 1e-9.
  EXPECT_EQ(BoxOf(Item(copy.Get(), u"图片1").Get()), boxBefore);
  auto textAfter = BoxOf(Item(copy.Get(), u"姓名").Get());
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(textAfter[i], textBefore[i], 1e-9);
  // Two shapes and no third: ungrouping must also remove the group itself from the new page.
  EXPECT_EQ(document->pages[1]->ActiveLayer()->shapes.size(), 2u);
}

TEST_F(DocumentFileTest, ImportedPictureKeepsTheBytesItWasImportedWith) {
  WritePng(folder.Path("code.png"), 10, 10, 0x112233);
  ShapePtr picture = host.ImportFile(folder.Text("code.png"));
  // The file changes between import and save. If the picture were read from disk again while
  // saving, the width checked below would be 20 instead of 10.
  WritePng(folder.Path("code.png"), 20, 20, 0xFFFFFF);  // the work file is reused
  host.Select({picture});
  ASSERT_EQ(SaveSelection(folder.Text("t.cdr")), S_OK);
  ShapePtr group = host.ImportFile(folder.Text("t.cdr"));
  ASSERT_EQ(group->children.size(), 1u);
  EXPECT_EQ(group->children[0]->picture->pixelWidth, 10);
  EXPECT_EQ(group->children[0]->picture->Bytes(), picture->picture->Bytes());
}

// One refused save: its options, the state it starts from and the error it must return.
struct SaveFailure {
  int32_t filter, mode, flags;
  bool selectSomething, fileExists;
  HRESULT code;
};
class SaveFailureTest : public DocumentFileTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveFailureTest, FailsWithDescriptionAndLeavesTheFile) {
  const SaveFailure& c = GetParam();
  ComPtr<IVGShape> shape = Rectangle(0, 0, 5, 5);
  if (c.selectSomething) shape->put_Selected(VARIANT_TRUE);
  // Known contents, so the test can tell whether the refused save touched the file.
  if (c.fileExists) WriteFileBytes(folder.Text("1.cdr"), ByteBlock{'o', 'l', 'd'});
  ComPtr<IVGDocument> doc = Document();
  EXPECT_EQ(doc->SaveAs(Bstr(folder.Text("1.cdr")), Options(c.filter, c.mode, c.flags).Get()), c.code);
  EXPECT_FALSE(TakeErrorDescription(doc.Get(), IID_IVGDocument).empty());
  ByteBlock bytes;
  // Reading must succeed exactly when the file was there before, so a refused save may neither
  // create the file nor remove it.
  EXPECT_EQ(ReadFileBytes(folder.Text("1.cdr"), bytes), c.fileExists);
  if (c.fileExists) {
    EXPECT_EQ(bytes, (ByteBlock{'o', 'l', 'd'}));
  }
}

// Each row breaks one condition: nothing is selected; the file exists and the flags are 0, so it
// may not be overwritten; the filter is PDF; the save mode is 7. Only the second row starts with a
// file on disk.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureTest,
    ::testing::Values(SaveFailure{VgFilterNative, VgSaveSelection, 1, false, false, E_FAIL},
                      SaveFailure{VgFilterNative, VgSaveSelection, 0, true, true, E_ACCESSDENIED},
                      SaveFailure{VgFilterPdf, VgSaveSelection, 1, true, false, E_INVALIDARG},
                      SaveFailure{VgFilterNative, 7, 1, true, false, E_INVALIDARG}));

TEST_F(DocumentFileTest, SaveIntoMissingFolderFails) {
  Rectangle(0, 0, 5, 5)->put_Selected(VARIANT_TRUE);
  // Saving does not create missing parent folders.
  EXPECT_EQ(SaveSelection(folder.Text("no/such/1.cdr")), E_FAIL);
}

TEST_F(DocumentFileTest, DamagedDocumentFileFailsToImport) {
  // The text opens like a document file but stops right after "shape 1". The description has to
  // say "damaged", so an unrelated import error does not satisfy the test.
  WriteFileBytes(folder.Text("bad.cdr"), ByteBlock{'T', 'A', 'V', 'R', 'I', 'K', '-', 'H', 'O', 'S', 'T', '-',
                                                   'D', 'O', 'C', 'U', 'M', 'E', 'N', 'T', ' ', '1',
                                                   '\n', 's', 'h', 'a', 'p', 'e', ' ', '1', '\n'});
  ComPtr<IVGLayer> layer = Layer();
  ComPtr<IVGImportFilter> import;
  EXPECT_EQ(layer->ImportFile(Bstr(folder.Text("bad.cdr")), VgFilterAuto, nullptr, import.GetAddressOf()), E_FAIL);
  EXPECT_THAT(ToUtf8(TakeErrorDescription(layer.Get(), IID_IVGLayer)), ::testing::HasSubstr("damaged"));
}

TEST_F(DocumentFileTest, WholeDocumentSaveHoldsEveryPage) {
  Rectangle(0, 0, 5, 5);
  document->AddPage(100, 100);
  // `activePage` counts from 0, so the second rectangle is drawn on the added page.
  document->activePage = 1;
  Rectangle(0, 0, 7, 7);
  ASSERT_EQ(Document()->SaveAs(Bstr(folder.Text("all.cdr")), Options(VgFilterNative, VgSaveDocument, 1).Get()), S_OK);
  ShapePtr group = host.ImportFile(folder.Text("all.cdr"));
  // One shape from each page; saving only the active page would give 1.
  EXPECT_EQ(group->children.size(), 2u);
}

}  // namespace
}  // namespace hostapp::test
