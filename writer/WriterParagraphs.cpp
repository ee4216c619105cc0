/*
 * Serves the Paragraphs collection and its Paragraph, Range and Font objects on a shared
 * WriterDocumentText. Load reads the body text, a cursor at its end and every paragraph in one
 * office call, then stores them on the document, so every collection object of that document sees
 * the same cached list. Add inserts through that end cursor and appends the new paragraph to the
 * cache; Item indexes the cache, and Count drops it and reloads. Each child object captures its
 * WriterParagraph (range plus property set) by value and keeps the document through owner_, and
 * every office access goes through Office.
 */
#include "writer/WriterParagraphs.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <cmath>

#include "automation/ArgumentConversion.h"
#include "automation/ServerErrors.h"
#include "writer/UnoDocument.h"
#include "writer/UnoProperties.h"
#include "writer/UnoText.h"

namespace velars {

namespace uno = com::sun::star::uno;
namespace css = com::sun::star;
using Model = uno::Reference<css::frame::XModel>;
using Properties = uno::Reference<css::beans::XPropertySet>;

namespace {

// Bounds for Font.Size in points; a size outside them is answered as out of range before anything
// is written.
constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 1638;
// The only two weights Bold writes.
const float kBold = css::awt::FontWeight::BOLD;
const float kNormal = css::awt::FontWeight::NORMAL;

uno::Reference<css::text::XText> TextOf(const Model& model) {
    // A model that is not a text document throws here, which Office turns into an automation
    // error.
    const uno::Reference<css::text::XTextDocument> document(model, uno::UNO_QUERY_THROW);
    return document->getText();
}

WriterParagraph ParagraphOf(const uno::Any& element) {
    WriterParagraph paragraph;
    // Each enumerated element has to be both a text range and a multi-property set, or the query
    // throws.
    paragraph.range.set(element, uno::UNO_QUERY_THROW);
    paragraph.properties.set(element, uno::UNO_QUERY_THROW);
    return paragraph;
}

// The paragraph a cursor is in.
WriterParagraph ParagraphAt(const Properties& cursor) {
    // The cursor's TextParagraph property holds the paragraph object it stands in.
    return ParagraphOf(cursor->getPropertyValue("TextParagraph"));
}

std::vector<WriterParagraph> AllParagraphs(const Model& model) {
    const uno::Reference<css::container::XEnumerationAccess> paragraphs(TextOf(model),
                                                                        uno::UNO_QUERY_THROW);
    // The body text's enumeration gives its paragraphs in document order; a throw part-way
    // discards the whole list.
    const uno::Reference<css::container::XEnumeration> each = paragraphs->createEnumeration();
    std::vector<WriterParagraph> all;
    while (each->hasMoreElements()) all.push_back(ParagraphOf(each->nextElement()));
    return all;
}

// Word's breaks inside a paragraph ("\r\n", "\r", "\n", "\v") as Writer's
// line break, so the paragraphs stay as they are.
OUString ParagraphString(QString text) {
    // "\r\n" is replaced first, so the pair becomes one line break rather than two: "a\r\nb"
    // becomes a, LineSeparator, b.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    // The remaining single breaks follow, including Unicode's paragraph separator: "x\vy\rz" gives
    // three lines in one paragraph.
    for (const QChar breakChar :
         {QChar(u'\r'), QChar(u'\n'), QChar(u'\v'), QChar(QChar::ParagraphSeparator)})
        text.replace(breakChar, QChar::LineSeparator);
    return ToOUString(text);
}

}  // namespace

// --- Paragraphs ---------------------------------------------------------------

WriterParagraphsObject::WriterParagraphsObject(std::shared_ptr<WriterDocumentText> document)
    : WriterObject(document), document_(std::move(document)) {
    // Add takes no arguments.
    AddMethod(QStringLiteral("Add"), 0, 0, [this](const MemberCall& call, Variant& result) {
        // Load runs first, so that text, endRange and endProperties are set.
        if (const HRESULT hr = Load(call); FAILED(hr)) return hr;
        // Copied into locals so the work on the office thread captures these references and never
        // touches document_.
        const uno::Reference<css::text::XText> text = document_->text;
        const uno::Reference<css::text::XTextRange> endRange = document_->endRange;
        const Properties endProperties = document_->endProperties;
        // A new paragraph after the last one, as the user's Enter at its end:
        // it takes the last one's formatting. The paragraphs before keep
        // their objects, and the cursor moves into the new one, which stays
        // the last.
        auto added = std::make_shared<WriterParagraph>();
        // `added` is shared so the work can hand the new paragraph back; the Any it returns
        // carries nothing.
        const HRESULT hr = Office(call, [text, endRange, endProperties, added] {
            text->insertControlCharacter(endRange, css::text::ControlCharacter::APPEND_PARAGRAPH,
                                         false);
            *added = ParagraphAt(endProperties);
            return uno::Any();
        });
        // The insert can succeed before ParagraphAt throws, so the cached list may no longer match
        // the document; it is dropped, and the next Load rereads it.
        if (FAILED(hr)) {
            document_->paragraphs.reset();
            return hr;
        }
        // The new paragraph is last in the document, so it goes last in the list, and the existing
        // entries keep their positions.
        document_->paragraphs->push_back(*added);
        result = Variant::FromDispatch(std::make_shared<WriterParagraphObject>(document_, *added));
        return S_OK;
    });
    AddMethod(QStringLiteral("Item"), 1, 1, [this](const MemberCall& call, Variant& result) {
        // The argument is converted before Load, so a bad index costs no office call.
        const std::optional<std::int64_t> index = IntegerArgument(call.Arg(0));
        if (!index) return call.TypeMismatch(0);
        if (const HRESULT hr = Load(call); FAILED(hr)) return hr;
        const std::vector<WriterParagraph>& paragraphs = *document_->paragraphs;
        // Positions are 1-based: with 3 paragraphs, 1 to 3 are valid, 3 maps to paragraphs[2], and
        // 0 or 4 give DISP_E_BADINDEX.
        if (*index < 1 || *index > std::int64_t(paragraphs.size())) return DISP_E_BADINDEX;
        result = Variant::FromDispatch(std::make_shared<WriterParagraphObject>(
            document_, paragraphs[std::size_t(*index - 1)]));
        return S_OK;
    });
    AddProperty(QStringLiteral("Count"), [this](const MemberCall& call, Variant& result) {
        // Read afresh: the user may have edited the document since.
        document_->paragraphs.reset();
        if (const HRESULT hr = Load(call); FAILED(hr)) return hr;
        // The count is narrowed to the automation's 32-bit integer.
        result = Variant::FromI4(std::int32_t(document_->paragraphs->size()));
        return S_OK;
    });
}

// The work can return only one Any, so its five results come back through shared holders captured
// by value.
HRESULT WriterParagraphsObject::Load(const MemberCall& call) {
    // A cached list implies that the text and end cursor are cached too, since all of them are
    // stored together below.
    if (document_->paragraphs) return S_OK;
    const Model model = document_->model;
    auto all = std::make_shared<std::vector<WriterParagraph>>();
    auto text = std::make_shared<uno::Reference<css::text::XText>>();
    auto end = std::make_shared<uno::Reference<css::text::XParagraphCursor>>();
    auto endRange = std::make_shared<uno::Reference<css::text::XTextRange>>();
    auto endProperties = std::make_shared<Properties>();
    const HRESULT hr = Office(call, [model, all, text, end, endRange, endProperties] {
        *text = TextOf(model);
        // A text cursor at the end of the body, queried for the paragraph-cursor, range and
        // property-set interfaces; any missing one throws.
        end->set((*text)->createTextCursorByRange((*text)->getEnd()), uno::UNO_QUERY_THROW);
        endRange->set(*end, uno::UNO_QUERY_THROW);
        endProperties->set(*end, uno::UNO_QUERY_THROW);
        *all = AllParagraphs(model);
        return uno::Any();
    });
    // The results are stored only on success; a failed read leaves the document's fields as they
    // were.
    if (SUCCEEDED(hr)) {
        document_->text = *text;
        document_->end = *end;
        document_->endRange = *endRange;
        document_->endProperties = *endProperties;
        document_->paragraphs = std::move(*all);
    }
    return hr;
}

// --- Paragraph ----------------------------------------------------------------

WriterParagraphObject::WriterParagraphObject(std::shared_ptr<WriterDocumentText> document,
                                             WriterParagraph paragraph)
    : WriterObject(std::move(document)) {
    AddProperty(QStringLiteral("Range"), [this, paragraph](const MemberCall&, Variant& result) {
        // The Range shares this paragraph's range and property set, plus the same document.
        result = Variant::FromDispatch(std::make_shared<WriterRangeObject>(owner_, paragraph));
        return S_OK;
    });
    const auto properties = paragraph.properties;
    // Alignment here reads and writes this paragraph's own property set, one property per call,
    // inside Office.
    AddAlignment({[properties](const OUString& name) { return GetProperty(properties, name); },
                  [properties](const OUString& name, const uno::Any& value) {
                      SetProperties(properties, {{name, value}});
                  }});
}

// --- Range --------------------------------------------------------------------

WriterRangeObject::WriterRangeObject(std::shared_ptr<WriterDocumentText> document,
                                     WriterParagraph paragraph)
    : WriterObject(std::move(document)) {
    AddProperty(
        QStringLiteral("Text"),
        [this, paragraph](const MemberCall& call, Variant& result) {
            uno::Any value;
            const HRESULT hr = Office(
                call, [paragraph] { return uno::Any(paragraph.range->getString()); }, &value);
            if (SUCCEEDED(hr)) {
                // Writer's line separators come back as "\v", so text set as "a\r\nb" reads back
                // as "a\vb".
                QString text = FromOUString(value.get<OUString>());
                text.replace(QChar::LineSeparator, QLatin1Char('\v'));
                result = Variant::FromBstr(text);
            }
            return hr;
        },
        [this, paragraph](const MemberCall& call, const Variant& value) {
            // Text that is not a string is a type mismatch; the conversion to Writer line breaks
            // happens before the office call.
            const std::optional<QString> text = TextArgument(value);
            if (!text) return call.TypeMismatch(0);
            const OUString string = ParagraphString(*text);
            return Office(call, [paragraph, string] {
                // setString replaces the paragraph's whole content with the converted string.
                paragraph.range->setString(string);
                return uno::Any();
            });
        });
    AddProperty(QStringLiteral("Font"), [this, paragraph](const MemberCall&, Variant& result) {
        // A new Font object over the same paragraph on each read.
        result = Variant::FromDispatch(std::make_shared<WriterFontObject>(owner_, paragraph));
        return S_OK;
    });
}

// --- Font ---------------------------------------------------------------------

WriterFontObject::WriterFontObject(std::shared_ptr<WriterDocumentText> document,
                                   WriterParagraph paragraph)
    : WriterObject(std::move(document)) {
    const auto read = [this, paragraph](const MemberCall& call, const char* name, uno::Any& value) {
        // Property names are ASCII literals.
        const OUString property = OUString::createFromAscii(name);
        return Office(
            call, [paragraph, property] { return GetProperty(paragraph.properties, property); },
            &value);
    };
    // One call into the office, whatever the number of properties.
    const auto write = [this, paragraph](const MemberCall& call, const char* name,
                                         const uno::Any& value, const char* secondName = nullptr,
                                         const uno::Any& secondValue = {}) {
        const OUString first = OUString::createFromAscii(name);
        // When no second name is given, `second` stays empty, and that selects the single-property
        // write below.
        const OUString second = secondName ? OUString::createFromAscii(secondName) : OUString();
        return Office(call, [paragraph, first, value, second, secondValue] {
            if (second.isEmpty())
                SetProperties(paragraph.properties, {{first, value}});
            else
                SetProperties(paragraph.properties, {{first, value}, {second, secondValue}});
            return uno::Any();
        });
    };
    AddProperty(
        QStringLiteral("Size"),
        [read](const MemberCall& call, Variant& result) {
            uno::Any value;
            const HRESULT hr = read(call, "CharHeight", value);
            // CharHeight arrives as a float and is answered as a double.
            if (SUCCEEDED(hr)) result = Variant::FromR8(value.get<float>());
            return hr;
        },
        [write](const MemberCall& call, const Variant& value) {
            const std::optional<double> size = NumberArgument(value);
            if (!size) return call.TypeMismatch(0);
            // The bounds are checked on the value as given, before rounding.
            if (*size < kMinFontSize || *size > kMaxFontSize) return RaiseOutOfRange(call);
            // Sizes go in half points.
            const float points = float(std::round(*size * 2) / 2);
            // 10.3 doubles to 20.6, rounds to 21 and gives 10.5; 10.2 gives 20.4, then 20, so 10.
            return write(call, "CharHeight", uno::Any(points));
        });
    AddProperty(
        QStringLiteral("Bold"),
        [read](const MemberCall& call, Variant& result) {
            uno::Any value;
            const HRESULT hr = read(call, "CharWeight", value);
            // Any weight above SEMIBOLD - 1 reads as bold, so semibold and heavier count; the
            // setter writes only BOLD or NORMAL.
            if (SUCCEEDED(hr))
                result = Variant::FromBool(value.get<float>() > css::awt::FontWeight::SEMIBOLD - 1);
            return hr;
        },
        [write](const MemberCall& call, const Variant& value) {
            const std::optional<bool> bold = BoolArgument(value);
            if (!bold) return call.TypeMismatch(0);
            return write(call, "CharWeight", uno::Any(*bold ? kBold : kNormal));
        });
    AddProperty(
        QStringLiteral("Superscript"),
        [read](const MemberCall& call, Variant& result) {
            uno::Any value;
            const HRESULT hr = read(call, "CharEscapement", value);
            // Only a positive escapement counts as superscript; zero and negative (lowered) text
            // read as false.
            if (SUCCEEDED(hr)) result = Variant::FromBool(value.get<sal_Int16>() > 0);
            return hr;
        },
        [write](const MemberCall& call, const Variant& value) {
            // The position and height go in one call, their names already alphabetical; false
            // writes 0 and 100, the plain position at full height.
            const std::optional<bool> superscript = BoolArgument(value);
            if (!superscript) return call.TypeMismatch(0);
            // Writer's usual superscript: raised by 33 %, 58 % high.
            return write(call, "CharEscapement", uno::Any(sal_Int16(*superscript ? 33 : 0)),
                         "CharEscapementHeight", uno::Any(sal_Int8(*superscript ? 58 : 100)));
        });
}

}  // namespace velars
