/*
 * Hands the Thai texts, section tags and flag path to Strings.
 */
#include "texts/Strings_TH.h"

Strings_TH::Strings_TH() : Strings(Language{thaiTextTable(), "<th>", "</th>", "Textures/flags/flag_th"}) {}
