// The real report through the Writer server into a real (headless)
// LibreOffice, read back through UNO and compared with what the built-in
// server holds for the same report.

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <gtest/gtest.h>

#include "calc/LossModel.h"
#include "docserver/DocumentServer.h"
#include "docserver/DocumentWindow.h"
#include "automation/Automation.h"
#include "OfficeFixture.h"
#include "platform/FakePlatformServices.h"
#include "report/ReportStep.h"
#include "report/WordConnection.h"
#include "tests/support/ReportInputs.h"

namespace velars::test {
namespace {

namespace uno = com::sun::star::uno;
namespace css = com::sun::star;

// Each server's report reads a counter file of its own, so both are number 1.
struct ReportRun {
    QTemporaryDir folder;
    FakePlatformServices platform;
    SaveLocation location;
    ReportRun() { platform.executablePath = folder.filePath(QStringLiteral("velars-tp")); }
};

// Runs the report into a fresh factory with only the built-in document server registered, then
// reads the paragraphs of the first document window among the top-level widgets and deletes that
// window; the result stays empty when no such window exists.
std::vector<ParagraphLook> BuiltInReport(const ReportInputs& inputs) {
    ReportRun run;
    ObjectFactory factory;
    RegisterDocumentServer(factory, run.platform);
    std::vector<ParagraphLook> looks;
    {
        // The connection is destroyed at the end of this block, so the calculator has let go of
        // its objects before the windows are searched.
        WordConnection word;
        RunReportStep(word, factory, run.platform, run.location, QSize(291, 640), inputs);
        EXPECT_TRUE(run.platform.messageBoxes.empty());
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<DocumentWindow*>(widget)) {
            looks = BuiltInLooks(*window->Document());
            // The modified flag is cleared before the window is deleted.
            window->Document()->setModified(false);
            delete window;
            break;
        }
    }
    return looks;
}

// The report into Writer; the new document, after the calculator's objects
// are gone.
Model WriterReport(const ReportInputs& inputs) {
    // The office's document list is taken before and after the report; exactly one new document is
    // expected, and an empty Model is returned when there is none, so the caller's check on is()
    // stops the test.
    ReportRun run;
    const std::vector<Model> before = OfficeEnvironment::Documents();
    {
        WordConnection word;
        RunReportStep(word, OfficeEnvironment::Factory(), run.platform, run.location,
                      QSize(291, 640), inputs);
        EXPECT_TRUE(run.platform.messageBoxes.empty());
    }
    const std::vector<Model> added = NewDocuments(before, OfficeEnvironment::Documents());
    EXPECT_EQ(added.size(), 1u);
    return added.empty() ? Model() : added.front();
}

TEST(WriterReportTest, HoldsWhatTheBuiltInServerHoldsAndStaysOpenUnsaved) {
    // Both input sets go through the same comparison; the trace names the model and section of a
    // failing one.
    for (const ReportInputs& inputs : {WorkedExample(), ModelZeroSectionZero()}) {
        SCOPED_TRACE(testing::Message()
                     << "model " << inputs.model << " section " << inputs.section);
        const std::vector<ParagraphLook> expected = BuiltInReport(inputs);
        // Requiring more than 20 paragraphs keeps two empty reports from passing the equality
        // check below.
        ASSERT_GT(expected.size(), 20u);
        const Model document = WriterReport(inputs);
        ASSERT_TRUE(document.is());
        EXPECT_EQ(WriterLooks(document), expected);

        // The flags are shared pointers captured by the lambda run on the office thread, and they
        // are read only after Run returns.
        auto modified = std::make_shared<bool>(false);
        auto framed = std::make_shared<bool>(false);
        OfficeEnvironment::Run([document, modified, framed] {
            *modified = uno::Reference<css::util::XModifiable>(document, uno::UNO_QUERY_THROW)
                            ->isModified();
            const auto controller = document->getCurrentController();
            *framed = controller.is() && controller->getFrame().is();
        });
        // A modified document has not been saved; a controller with a frame means the document was
        // opened in a frame of the office rather than only loaded.
        EXPECT_TRUE(*modified);
        EXPECT_TRUE(*framed);
    }
}

TEST(WriterReportTest, EachReportOpensAFrameOfItsOwn) {
    // Two reports in a row; their controllers' frames must differ.
    const Model first = WriterReport(WorkedExample());
    const Model second = WriterReport(WorkedExample());
    ASSERT_TRUE(first.is() && second.is());
    auto distinct = std::make_shared<bool>(false);
    OfficeEnvironment::Run([first, second, distinct] {
        *distinct = first->getCurrentController()->getFrame() !=
                    second->getCurrentController()->getFrame();
    });
    EXPECT_TRUE(*distinct);
}

// Each Add splits the last paragraph; paragraphs asked for out of order, the
// new last one before any other among them, are the ones at their places.
TEST(WriterReportTest, ParagraphsAreFoundByPlaceAfterEachAdd) {
    // Example: Add gives one empty paragraph; the first paragraphs.Add makes two (2 = "два", 1 =
    // "один"); the next makes three (3 = "три"); the last makes four, and 2 is overwritten,
    // leaving "один", "два, снова", "три" and an empty fourth.
    const std::vector<Model> before = OfficeEnvironment::Documents();
    {
        // The application comes from the office's factory under the Word name; the block releases
        // it before the documents are listed.
        DispatchPtr application;
        ASSERT_EQ(OfficeEnvironment::Factory().CreateInstance(QStringLiteral("Word.Application"),
                                                              &application, nullptr),
                  S_OK);
        const Variant word = Variant::FromDispatch(std::move(application));
        AutoProc(AutoGet(word, "Documents"), "Add");
        const Variant document = AutoFunc(AutoGet(word, "Documents"), "Item", std::int32_t{1});
        const Variant paragraphs = AutoGet(document, "Paragraphs");
        const auto write = [&](std::int32_t place, const QString& text) {
            AutoPut(AutoGet(AutoFunc(paragraphs, "Item", place), "Range"), "Text", Bstr(text));
        };
        AutoProc(paragraphs, "Add");
        write(2, QStringLiteral("два"));
        write(1, QStringLiteral("один"));
        AutoProc(paragraphs, "Add");
        write(3, QStringLiteral("три"));
        AutoProc(paragraphs, "Add");
        write(2, QStringLiteral("два, снова"));
    }
    const std::vector<Model> added = NewDocuments(before, OfficeEnvironment::Documents());
    ASSERT_EQ(added.size(), 1u);
    std::vector<QString> texts;
    for (const ParagraphLook& look : WriterLooks(added.front())) texts.push_back(look.text);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("один"), QStringLiteral("два, снова"),
                                           QStringLiteral("три"), QString()}));
}

TEST(WriterReportTest, TheDocumentOutlivesTheCalculatorsConnection) {
    // Every open document is closed first, so that afterwards the report's document is the only
    // one left.
    for (const Model& document : OfficeEnvironment::Documents())
        OfficeEnvironment::Run([document] {
            uno::Reference<css::util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
        });
    {
        ReportRun run;
        WordConnection word;
        // Once this block ends, the report's connection objects are gone.
        RunReportStep(word, OfficeEnvironment::Factory(), run.platform, run.location,
                      QSize(291, 640), WorkedExample());
        EXPECT_TRUE(run.platform.messageBoxes.empty());
    }
    // The calculator ends its connection as it closes; a new one finds the
    // report open and unsaved in the office that runs on.
    OfficeEnvironment::Session().Disconnect();
    const std::vector<Model> documents = OfficeEnvironment::Documents();
    // Exactly one document must be found after the reconnect: the report's.
    ASSERT_EQ(documents.size(), 1u);
    const Model document = documents.front();
    auto modified = std::make_shared<bool>(false);
    OfficeEnvironment::Run([document, modified] {
        *modified =
            uno::Reference<css::util::XModifiable>(document, uno::UNO_QUERY_THROW)->isModified();
    });
    EXPECT_TRUE(*modified);
    // Thirty paragraphs, as the worked example gives in the held-report tests.
    EXPECT_EQ(WriterLooks(document).size(), 30u);
}

}  // namespace
}  // namespace velars::test
