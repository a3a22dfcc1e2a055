#pragma once
// A group of saving calls on one connection (implemented with the connection's save keys in
// modConect.cpp).
#include "core/modConect.h"

namespace qv {

// Saves that belong together but commit one by one (an import that stores one document per block
// of a file): while the group lives, when the answer of any of them is lost every save of the
// group keeps its key, the answered ones too, so that the same saves sent again (the clerk
// imports the file again) answer what each stored instead of storing it a second time. Without a
// lost answer nothing is kept, and the same saves sent again later store again, as intended.
class SaveGroup {
public:
    explicit SaveGroup(Connection& conn);
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

private:
    Connection& m_conn;
    bool m_outer = false; // this group opened the connection's; one inside it adds its saves there
};

} // namespace qv
