/*
 * Fills a settings record with its defaults and rewrites both number lists in canonical text form,
 * always changing the caller's record in place.
 */
#include "settings/app_settings.hpp"

namespace qelvano {
namespace {

void Canonicalise(TextList& list) {
  for (std::string& item : list)
    item = IntToText(TextToInt(item));
}

}  // namespace

void DefaultSettings(AppSettings& settings) {
  settings.MaxValue = 60;
  settings.MinValue = 1;
  settings.CandidatePool.clear();
  for (std::int32_t number = 1; number <= 60; ++number) {
    // This leaves 58 texts, 1 to 60 without the two numbers that the exclusion list holds, so the
    // default pool and exclusion list share no number.
    if (number != 25 && number != 26) settings.CandidatePool.push_back(IntToText(number));
  }
  settings.ExclusionList = {"25", "26"};
  settings.TextColour = 0;
  settings.VoiceOn = false;
  settings.VoiceChinese = true;
}

void CanonicaliseLists(AppSettings& settings) {
  Canonicalise(settings.CandidatePool);
  Canonicalise(settings.ExclusionList);
}

}  // namespace qelvano
