/*
 * Produces ChaCha20 key-stream blocks from a 32-byte key, a 12-byte nonce and a 32-bit block
 * counter, then XORs them over a byte string. The settings wrapper builds the key from a password
 * and always uses the same nonce and counter 0, so applying it twice with the same password gives
 * back the original bytes.
 */
#include "settings/settings_cipher.hpp"

#include <algorithm>
#include <bit>

#include "settings_password.hpp"

namespace qelvano {
namespace {

using Block = std::array<std::uint32_t, 16>;

// Reads four bytes as one word with the least significant byte first, whatever the host's byte
// order.
std::uint32_t LoadLittleEndian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
         (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
}

// Mixes four of the sixteen words in place by adding, XORing and rotating by 16, 12, 8 and 7 bits;
// the words are unsigned, so every addition wraps modulo 2^32.
void QuarterRound(Block& x, int a, int b, int c, int d) {
  x[a] += x[b];
  x[d] = std::rotl(x[d] ^ x[a], 16);
  x[c] += x[d];
  x[b] = std::rotl(x[b] ^ x[c], 12);
  x[a] += x[b];
  x[d] = std::rotl(x[d] ^ x[a], 8);
  x[c] += x[d];
  x[b] = std::rotl(x[b] ^ x[c], 7);
}

std::array<std::uint8_t, 64> KeyStreamBlock(const ChaChaKey& key, const ChaChaNonce& nonce,
                                            std::uint32_t counter) {
  Block state = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};  // "expand 32-byte k"
  for (int i = 0; i < 8; ++i)
    state[4 + i] = LoadLittleEndian(&key[4 * i]);
  // Words 4 to 11 hold the key, word 12 the block counter and words 13 to 15 the nonce.
  state[12] = counter;
  for (int i = 0; i < 3; ++i)
    state[13 + i] = LoadLittleEndian(&nonce[4 * i]);

  Block x = state;
  // Each pass runs a column round and then a diagonal round, so ten passes make the twenty rounds.
  for (int round = 0; round < 10; ++round) {
    QuarterRound(x, 0, 4, 8, 12);
    QuarterRound(x, 1, 5, 9, 13);
    QuarterRound(x, 2, 6, 10, 14);
    QuarterRound(x, 3, 7, 11, 15);
    QuarterRound(x, 0, 5, 10, 15);
    QuarterRound(x, 1, 6, 11, 12);
    QuarterRound(x, 2, 7, 8, 13);
    QuarterRound(x, 3, 4, 9, 14);
  }
  std::array<std::uint8_t, 64> stream;
  for (int i = 0; i < 16; ++i) {
    // The input state is added back to the mixed words before each word is written out low byte
    // first.
    const std::uint32_t word = x[i] + state[i];
    for (int b = 0; b < 4; ++b)
      stream[4 * i + b] = static_cast<std::uint8_t>(word >> (8 * b));
  }
  return stream;
}

// A fixed nonce is enough: the cipher only hides the file, and every save writes the same kind
// of text.
constexpr ChaChaNonce kSettingsNonce = {'S', 'e', 't', 't', 'i', 'n', 'g', '.', 'd', 'a', 't', 0};

}  // namespace

void ChaCha20Xor(const ChaChaKey& key, const ChaChaNonce& nonce, std::uint32_t counter,
                 std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += 64, ++counter) {
    const std::array<std::uint8_t, 64> stream = KeyStreamBlock(key, nonce, counter);
    // Only the last block can be partial. For example, 150 bytes use blocks counter, counter + 1
    // and counter + 2; the last covers 22 bytes and the rest of its stream is dropped.
    const std::size_t length = std::min<std::size_t>(64, bytes.size() - at);
    for (std::size_t i = 0; i < length; ++i) {
      bytes[at + i] = static_cast<char>(static_cast<std::uint8_t>(bytes[at + i]) ^ stream[i]);
    }
  }
}

std::string ApplySettingsCipher(std::string_view bytes, std::string_view password) {
  ChaChaKey key{};  // the password's letters, then zeros
  // Characters after the 32nd do not count.
  std::copy_n(password.begin(), std::min(password.size(), key.size()), key.begin());
  std::string result(bytes);
  ChaCha20Xor(key, kSettingsNonce, 0, result);
  return result;
}

std::string ApplySettingsCipher(std::string_view bytes) {
  return ApplySettingsCipher(bytes, kSettingsPassword);
}

}  // namespace qelvano
