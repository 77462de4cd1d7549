#pragma once
// The limits of information fields that every editor of information lists on the device obeys:
// the most fields a list may have and the longest name and value ("InfoItemMaxCount" 8,
// "InfoItemNameLength" 15, "InfoItemValueLength" 30 unless the settings say otherwise).

namespace Kit {
class UserFieldsFrame;
}

namespace Field {

void applyInfoItemLimits(Kit::UserFieldsFrame& editor);

} // namespace Field
