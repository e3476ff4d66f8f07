/*
 * Hands the Vietnamese texts, section tags and flag path to Strings.
 */
#include "texts/Strings_VI.h"

Strings_VI::Strings_VI() : Strings(Language{vietnameseTextTable(), "<vi>", "</vi>", "Textures/flags/flag_vn"}) {}
