/*
 * Find walks this map's entries, then each base map in turn, and returns the first entry of the
 * requested kind whose keys for that kind match. Entries in a derived map therefore shadow those
 * in its bases, and nullptr means nothing matched.
 */
#include "framework/message_map.h"

const CMessageMap::Entry* CMessageMap::Find(Kind kind, UINT message, UINT id, UINT code) const {
    for (const CMessageMap* map = this; map; map = map->base_) {
        for (const Entry& e : map->entries_) {
            if (e.kind != kind) continue;
            bool match = false;
            switch (kind) {
                case Kind::Message: match = e.message == message; break;
                case Kind::Command: match = e.id == id; break;
                case Kind::ControlCode:
                case Kind::Notify: match = e.id == id && e.code == code; break;
                case Kind::ReflectedCommand:
                case Kind::ReflectedNotify: match = e.code == code; break;
            }
            if (match) return &e;
        }
    }
    return nullptr;
}
