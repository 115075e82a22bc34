// Feeds arbitrary bytes to the Setting.dat reader twice: as the deciphered text, which reaches the
// line and pointer checks directly, and as the stored file, which goes through the cipher first.
// A usable record, once its lists are canonical as after every load, must survive being written
// and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "settings/settings_cipher.hpp"
#include "settings/settings_file.hpp"

namespace {

void CheckDecode(std::string_view plain) {
  std::optional<qelvano::AppSettings> settings = qelvano::DecodeSettings(plain);
  if (!settings) return;
  qelvano::CanonicaliseLists(*settings);
  if (qelvano::DecodeSettings(qelvano::EncodeSettings(*settings)) != settings) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDecode(bytes);
  CheckDecode(qelvano::ApplySettingsCipher(bytes));
  return 0;
}
