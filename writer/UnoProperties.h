#pragma once
// Properties of an office object through its multi-property set: one read,
// or several written together, each one call into the office. (Every call
// crosses the bridge to the office process and back, so the paragraphs'
// formatting is written with as few calls as the members allow.)

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <initializer_list>
#include <utility>

#include "writer/UnoText.h"

namespace velars {

inline com::sun::star::uno::Any GetProperty(
    const com::sun::star::uno::Reference<com::sun::star::beans::XMultiPropertySet>& set,
    const OUString& name) {
    const com::sun::star::uno::Sequence<OUString> names(&name, 1);
    return set->getPropertyValues(names)[0];
}

// `values` in the alphabetical order of their names, as the office asks.
inline void SetProperties(
    const com::sun::star::uno::Reference<com::sun::star::beans::XMultiPropertySet>& set,
    std::initializer_list<std::pair<OUString, com::sun::star::uno::Any>> values) {
    com::sun::star::uno::Sequence<OUString> names(sal_Int32(values.size()));
    com::sun::star::uno::Sequence<com::sun::star::uno::Any> anys(sal_Int32(values.size()));
    sal_Int32 i = 0;
    for (const auto& [name, value] : values) {
        names.getArray()[i] = name;
        anys.getArray()[i] = value;
        ++i;
    }
    set->setPropertyValues(names, anys);
}

}  // namespace velars
