// SPDX-License-Identifier: GPL-3.0-or-later
// --format json: the pieces of one JSON document, numbers written with "." as everywhere else.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text);
// A number text as it is ("145.50000", "12"); null for an empty text; a string for a text that is no JSON number.
std::string JsonNumber(const std::string& text);
// An object of members whose values are JSON already, in the order given.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members);
// An array of values that are JSON already.
std::string JsonArray(const std::vector<std::string>& values);
