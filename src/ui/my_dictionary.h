// A form's named child objects by name, as filled from its template's named references.
#pragma once

#include <string>

#include "engine/node.h"
#include "ui/serializable_dictionary.h"

namespace zorvek {

// Weak handles, so an entry whose object was destroyed reads as empty instead of dangling.
class MyDictionary : public SerializableDictionary<std::string, engine::Node::Ref> {};

}  // namespace zorvek
