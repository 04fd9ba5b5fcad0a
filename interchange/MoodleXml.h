#pragma once
// Moodle XML quiz files: multiple-choice and true/false questions with their answers' credit,
// categories from category questions, pictures embedded as base64.
#include "interchange/Limits.h"
#include "interchange/Model.h"

#include <string>

namespace norvane::interchange {

// `where` names the file in messages. Questions of other types, and choices that could never be
// all-or-nothing (a single-choice question with no fully right answer), come back with their
// refusal set.
ReadResult readMoodleXml(const std::string& where, const std::string& bytes, const Limits& limits);

// The bank as a quiz file: a category question before each category's questions, every text as
// HTML, each picture embedded in its question text.
std::string writeMoodleXml(const Bank& bank);

} // namespace norvane::interchange
