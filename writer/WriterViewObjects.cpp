/*
 * Serves the chain Window, Pane, View, Zoom, plus Selection and ParagraphFormat, for one document.
 * The navigating properties only create the next object on the same owner_, with no office call.
 * Zoom.Percentage reads and writes the view settings of the document's controller. ParagraphFormat
 * reads and writes line spacing and alignment through the view cursor, so it acts on the user's
 * selection or insertion point. Every piece of work looks up the controller, settings or cursor
 * afresh inside its office call.
 */
#include "writer/WriterViewObjects.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/style/LineSpacing.hpp>
#include <com/sun/star/style/LineSpacingMode.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/view/DocumentZoomType.hpp>
#include <com/sun/star/view/XViewSettingsSupplier.hpp>
#include <cmath>

#include "automation/ArgumentConversion.h"
#include "automation/ServerErrors.h"
#include "writer/UnoDocument.h"
#include "writer/UnoText.h"

namespace velars {

namespace uno = com::sun::star::uno;
namespace css = com::sun::star;

namespace {

// One line of proportional spacing is counted as 12 points when converting between points and
// Writer's percentages.
constexpr double kPointsPerLine = 12;
// Upper bound for LineSpacing in points.
constexpr double kMaxLineSpacing = 1584;
// Zoom percentages outside 10 to 500 are out of range.
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 500;

uno::Reference<css::beans::XPropertySet> ViewSettings(const WriterModel& model) {
    // The controller must supply view settings, or the query throws, which Office answers as an
    // error.
    const uno::Reference<css::view::XViewSettingsSupplier> supplier(ControllerOf(model),
                                                                    uno::UNO_QUERY_THROW);
    return supplier->getViewSettings();
}

// The view cursor: the insertion point, or the selection, of the document's view.
uno::Reference<css::beans::XPropertySet> ViewCursor(const WriterModel& model) {
    const uno::Reference<css::text::XTextViewCursorSupplier> supplier(ControllerOf(model),
                                                                      uno::UNO_QUERY_THROW);
    return uno::Reference<css::beans::XPropertySet>(supplier->getViewCursor(),
                                                    uno::UNO_QUERY_THROW);
}

}  // namespace

WriterWindowObject::WriterWindowObject(std::shared_ptr<WriterDocumentText> text)
    : WriterObject(text) {
    AddProperty(QStringLiteral("ActivePane"), [this](const MemberCall&, Variant& result) {
        // ActivePane and View create their children on the same document; nothing reaches the
        // office until a leaf member is used.
        result = Variant::FromDispatch(std::make_shared<WriterPaneObject>(owner_));
        return S_OK;
    });
    AddProperty(QStringLiteral("View"), [this](const MemberCall&, Variant& result) {
        result = Variant::FromDispatch(std::make_shared<WriterViewObject>(owner_));
        return S_OK;
    });
}

WriterPaneObject::WriterPaneObject(std::shared_ptr<WriterDocumentText> text) : WriterObject(text) {
    AddProperty(QStringLiteral("View"), [this](const MemberCall&, Variant& result) {
        result = Variant::FromDispatch(std::make_shared<WriterViewObject>(owner_));
        return S_OK;
    });
}

WriterViewObject::WriterViewObject(std::shared_ptr<WriterDocumentText> text) : WriterObject(text) {
    AddProperty(QStringLiteral("Zoom"), [this](const MemberCall&, Variant& result) {
        result = Variant::FromDispatch(std::make_shared<WriterZoomObject>(owner_));
        return S_OK;
    });
}

WriterZoomObject::WriterZoomObject(std::shared_ptr<WriterDocumentText> text) : WriterObject(text) {
    // Only the model is captured; each call looks up the view settings again.
    const WriterModel document = text->model;
    AddProperty(
        QStringLiteral("Percentage"),
        [this, document](const MemberCall& call, Variant& result) {
            uno::Any value;
            const HRESULT hr = Office(
                call,
                [document] {
                    // ZoomValue is a 16-bit value, widened here for the automation's 32-bit
                    // integer.
                    return uno::Any(sal_Int32(
                        ViewSettings(document)->getPropertyValue("ZoomValue").get<sal_Int16>()));
                },
                &value);
            if (SUCCEEDED(hr)) result = Variant::FromI4(value.get<sal_Int32>());
            return hr;
        },
        [this, document](const MemberCall& call, const Variant& value) {
            const std::optional<std::int64_t> percent = IntegerArgument(value);
            if (!percent) return call.TypeMismatch(0);
            // The range check comes before narrowing, so the sal_Int16 cast cannot truncate.
            if (*percent < kMinZoom || *percent > kMaxZoom) return RaiseOutOfRange(call);
            const auto zoom = sal_Int16(*percent);
            return Office(call, [document, zoom] {
                const auto settings = ViewSettings(document);
                // The zoom type is set to a plain value first, so the view uses the percentage
                // written next.
                settings->setPropertyValue("ZoomType",
                                           uno::Any(css::view::DocumentZoomType::BY_VALUE));
                settings->setPropertyValue("ZoomValue", uno::Any(zoom));
                return uno::Any();
            });
        });
}

WriterSelectionObject::WriterSelectionObject(std::shared_ptr<WriterDocumentText> text)
    : WriterObject(text) {
    AddProperty(QStringLiteral("ParagraphFormat"), [this](const MemberCall&, Variant& result) {
        // The selection's ParagraphFormat works through the view cursor, never through a stored
        // paragraph.
        result = Variant::FromDispatch(std::make_shared<WriterParagraphFormatObject>(owner_));
        return S_OK;
    });
}

WriterParagraphFormatObject::WriterParagraphFormatObject(std::shared_ptr<WriterDocumentText> text)
    : WriterObject(text) {
    const WriterModel document = text->model;
    AddProperty(
        QStringLiteral("LineSpacing"),
        [this, document](const MemberCall& call, Variant& result) {
            uno::Any value;
            const HRESULT hr = Office(
                call,
                [document] {
                    // Read through the view cursor, so the spacing is that of the selection's
                    // paragraph.
                    const auto spacing = ViewCursor(document)
                                             ->getPropertyValue("ParaLineSpacing")
                                             .get<css::style::LineSpacing>();
                    double points = kPointsPerLine;
                    // Proportional heights are percents of 12 points: 150 gives 18. The setter
                    // stores 13 points as 108, which reads back as 12.96; times 4 that is 51.84,
                    // which rounds to 52, so 13 again.
                    if (spacing.Mode == css::style::LineSpacingMode::PROP)
                        // Whole percents: read back to the quarter point that was set.
                        points = std::round(spacing.Height * kPointsPerLine / 100 * 4) / 4;
                    else
                        points = spacing.Height * 72.0 / 2540;  // 1/100 mm
                    return uno::Any(points);
                },
                &value);
            if (SUCCEEDED(hr)) result = Variant::FromR8(value.get<double>());
            return hr;
        },
        [this, document](const MemberCall& call, const Variant& value) {
            const std::optional<double> points = NumberArgument(value);
            if (!points) return call.TypeMismatch(0);
            // Zero or negative spacing, or spacing above the maximum, is out of range.
            if (*points <= 0 || *points > kMaxLineSpacing) return RaiseOutOfRange(call);
            css::style::LineSpacing spacing;
            // Writes always use proportional mode: 18 points gives 18 * 100 / 12 = 150 %, and the
            // maximum 1584 gives 13200, which still fits in 16 bits.
            spacing.Mode = css::style::LineSpacingMode::PROP;
            spacing.Height = sal_Int16(std::lround(*points * 100 / kPointsPerLine));
            return Office(call, [document, spacing] {
                // Set through the view cursor, the spacing applies to the paragraphs the selection
                // covers.
                ViewCursor(document)->setPropertyValue("ParaLineSpacing", uno::Any(spacing));
                return uno::Any();
            });
        });
    // Alignment of the selection: each get or set fetches the view cursor again and reads or
    // writes the named property on it.
    AddAlignment(
        {[document](const OUString& name) { return ViewCursor(document)->getPropertyValue(name); },
         [document](const OUString& name, const uno::Any& value) {
             ViewCursor(document)->setPropertyValue(name, value);
         }});
}

}  // namespace velars
