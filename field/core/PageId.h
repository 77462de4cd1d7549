#pragma once

// The screens of the field program. Several identifiers share the drawing page and differ in
// their button bars and titles; the measuring modules are named by their measuring page.

namespace FieldCore {

enum PageId : int {
    kSplashPage = 0,
    kAboutPage = 1,
    kDisclaimerPage = 2,
    kEditPage = 3,
    kNewFilePage = 4,
    kNewMsrPage = 5,
    kLeapPage = 6,
    kNewLeapPage = 7,
    kNewLeapPickPage = 8,
    kConnectLeapPage = 9,
    kConnectLeapPickPage = 10,
    kOpenFilePage = 11,
    kOpenedMsrPage = 12,
    kTransferPage = 13,
    kSetupPage = 14,
    kViewModePage = 15,
    kLayerPage = 16,
    kReportSketchPage = 17,
    kReportInfoPage = 18,
    kPrintPreviewPage = 19,
    kStandardMsrPage = 20,
    kDoorMsrPage = 21,
    kTubeMsrPage = 22,
    kTubeCheckPage = 23,
    kStairsMsrPage = 24,
    kStairsPage = 25,
    kSurveyMsrPage = 26,
    kSurveyPage = 27,
};

inline constexpr int kFirstPageId = kSplashPage;
inline constexpr int kLastPageId = kSurveyPage;

constexpr bool isPageId(int page)
{
    return page >= kFirstPageId && page <= kLastPageId;
}

} // namespace FieldCore
