/*
 * Carries out the base class's calls into the office and its Alignment member. Office runs each
 * piece of work through the session; a failure on an object that belongs to a document is followed
 * by a second call that checks whether the document still has a controller. If it has none, or the
 * check fails too, the answer is RPC_E_DISCONNECTED; otherwise the office's message goes through
 * the exception record. AddAlignment registers Alignment over any pair of paragraph accessors and
 * converts between the automation codes and ParaAdjust.
 */
#include "writer/WriterObject.h"

#include "automation/ArgumentConversion.h"
#include "automation/ServerErrors.h"
#include "writer/UnoDocument.h"

namespace velars {

HRESULT WriterObject::Office(const MemberCall& call, OfficeSession::Work work,
                             com::sun::star::uno::Any* value) const {
    OfficeAnswer answer = session_->Run(std::move(work));
    // The second office call is made only after a UNO failure and only for document objects; an
    // empty controller reference is taken to mean the user closed the document.
    if (answer.hr == DISP_E_EXCEPTION && owner_) {
        const auto owner = owner_->model;
        const OfficeAnswer open = session_->Run(
            [owner] { return com::sun::star::uno::Any(owner->getCurrentController().is()); });
        // Whatever the first failure said, a document without a controller, or a check that itself
        // fails, answers RPC_E_DISCONNECTED.
        if (FAILED(open.hr) || !open.value.get<bool>()) return RPC_E_DISCONNECTED;
    }
    // The document is still open, so the office's own message is raised, at argument position 0.
    if (answer.hr == DISP_E_EXCEPTION) return call.Raise(answer.message, 0);
    // `value` is written only on success; a failure leaves the caller's Any as it was.
    if (SUCCEEDED(answer.hr) && value != nullptr) *value = std::move(answer.value);
    return answer.hr;
}

HRESULT WriterObject::CheckConnected() const {
    return session_->IsConnected() ? S_OK : RPC_E_DISCONNECTED;
}

void WriterObject::AddAlignment(ParagraphProperties properties) {
    namespace uno = com::sun::star::uno;
    AddProperty(
        QStringLiteral("Alignment"),
        [this, properties](const MemberCall& call, Variant& result) {
            uno::Any value;
            const HRESULT hr = Office(
                call, [properties] { return uno::Any(CodeOfAdjust(properties.get("ParaAdjust"))); },
                &value);
            if (SUCCEEDED(hr)) result = Variant::FromI4(value.get<sal_Int32>());
            return hr;
        },
        [this, properties](const MemberCall& call, const Variant& value) {
            // A non-integer argument is a type mismatch, while an integer with no matching adjust
            // is out of range; both are answered before any office call.
            const std::optional<std::int64_t> code = IntegerArgument(value);
            if (!code) return call.TypeMismatch(0);
            const auto adjust = AdjustOfCode(*code);
            if (!adjust) return RaiseOutOfRange(call);
            // ParaAdjust is written as a 16-bit value, so the adjust is narrowed here, outside the
            // office thread.
            const auto adjustValue = sal_Int16(*adjust);
            return Office(call, [properties, adjustValue] {
                properties.set("ParaAdjust", uno::Any(adjustValue));
                return uno::Any();
            });
        });
}

}  // namespace velars
