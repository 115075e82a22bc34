// The settings cipher: ChaCha20 keyed from an 11-letter password, so that Setting.dat cannot be
// read or edited as text. It hides the file, it does not protect it: the key is in the program.
// What the plain text says is settings_file's business.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qelvano {

using ChaChaKey = std::array<std::uint8_t, 32>;
using ChaChaNonce = std::array<std::uint8_t, 12>;

// XORs `bytes` in place with the ChaCha20 key stream (RFC 8439) that starts at block `counter`.
void ChaCha20Xor(const ChaChaKey& key, const ChaChaNonce& nonce, std::uint32_t counter,
                 std::string& bytes);

// Enciphers or deciphers (the same operation) with a password; the result is as long as `bytes`.
std::string ApplySettingsCipher(std::string_view bytes, std::string_view password);

// The same with the password built into the program.
std::string ApplySettingsCipher(std::string_view bytes);

}  // namespace qelvano
