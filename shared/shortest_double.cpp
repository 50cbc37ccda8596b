#include "shared/shortest_double.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace kit {

namespace {

struct U128 {
  std::uint64_t high;
  std::uint64_t low;
};

U128 multiply(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  // 32-bit targets: four partial products.
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = p10 + (p00 >> 32) + (p01 & 0xFFFFFFFFu);
  return {p11 + (middle >> 32) + (p01 >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
#endif
}

// The decimal exponents the road needs: 10^0 to 10^324 (normal doubles below
// 2^53 have binary exponents from -1074 to 0).
constexpr int kLargestPower = 324;

// g(e) = floor(10^e * 2^(127 - floor(log2 10^e))) + 1, in [2^127, 2^128]:
// 10^e rounded up to 128 significant bits, from exact big integers once.
std::vector<U128> make_powers() {
  std::vector<U128> powers;
  std::vector<std::uint32_t> power{1};  // 10^e, 32 bits a word, lowest first
  for (int e = 0; e <= kLargestPower; ++e) {
    if (e > 0) {
      std::uint64_t carry = 0;
      for (std::uint32_t& word : power) {
        const std::uint64_t product = std::uint64_t{word} * 10 + carry;
        word = static_cast<std::uint32_t>(product);
        carry = product >> 32;
      }
      if (carry != 0) power.push_back(static_cast<std::uint32_t>(carry));
    }
    // The 128 bits from the highest one down (zeros below the number's end).
    const int top_bits = 32 - __builtin_clz(power.back());
    const long bits = static_cast<long>(power.size() - 1) * 32 + top_bits;
    auto bit = [&](long index) {  // bit `index` of 10^e, 0 below it
      return index < 0 ? 0u : (power[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1u;
    };
    U128 g{0, 0};
    for (long i = 0; i < 128; ++i) {
      const std::uint64_t b = bit(bits - 1 - i);
      if (i < 64) {
        g.high |= b << (63 - i);
      } else {
        g.low |= b << (127 - i);
      }
    }
    g.low += 1;
    if (g.low == 0) g.high += 1;
    powers.push_back(g);
  }
  return powers;
}

const U128& power_of_ten(int e) {
  static const std::vector<U128> powers = make_powers();
  return powers[static_cast<std::size_t>(e)];
}

// A 192-bit number, highest word first.
struct U192 {
  std::uint64_t top;
  std::uint64_t middle;
  std::uint64_t bottom;
};

U192 product(const U128& g, std::uint64_t x) {
  const U128 low = multiply(g.low, x);
  const U128 high = multiply(g.high, x);
  const std::uint64_t middle = high.low + low.high;
  return {high.high + (middle < low.high ? 1 : 0), middle, low.low};
}

U192 plus(const U192& a, const U192& b) {
  const std::uint64_t bottom = a.bottom + b.bottom;
  const std::uint64_t carry0 = bottom < a.bottom ? 1 : 0;
  const std::uint64_t middle = a.middle + b.middle;
  const std::uint64_t middle_carried = middle + carry0;
  const std::uint64_t carry1 = (middle < a.middle ? 1 : 0) + (middle_carried < middle ? 1 : 0);
  return {a.top + b.top + carry1, middle_carried, bottom};
}

U192 minus(const U192& a, const U192& b) {
  const std::uint64_t bottom = a.bottom - b.bottom;
  const std::uint64_t borrow0 = a.bottom < b.bottom ? 1 : 0;
  const std::uint64_t middle = a.middle - b.middle;
  const std::uint64_t borrow1 = (a.middle < b.middle ? 1 : 0) + (middle < borrow0 ? 1 : 0);
  return {a.top - b.top - borrow1, middle - borrow0, bottom};
}

// g * 2^shift (shift 1 to 6) as 192 bits.
U192 shifted(const U128& g, int shift) {
  return {g.high >> (64 - shift), (g.high << shift) | (g.low >> (64 - shift)), g.low << shift};
}

// floor(p / 2^128), its lowest bit set when the part below is not (nearly)
// zero: rounding to odd keeps what the comparisons need.
std::uint64_t round_to_odd(const U192& p) { return p.top | (p.middle > 1 ? 1 : 0); }

struct Decimal {
  std::uint64_t digits;
  int exponent;  // the value is digits * 10^exponent
};

// The shortest decimal in the rounding interval of c * 2^q (c of 53 bits
// with its leading one, q from -1074 to 0), the one nearest to the value
// among those of its length.
Decimal shortest_decimal(std::uint64_t c, int q, bool closer_below) {
  if (q > -53 && (c & ((std::uint64_t{1} << -q) - 1)) == 0) return {c >> -q, 0};  // an integer
  const bool even = (c & 1) == 0;
  const std::uint64_t centre = 4 * c;
  const int k = closer_below ? floor_log10_three_quarters_pow2(q) : floor_log10_pow2(q);
  const int h = q + floor_log2_pow10(-k) + 1;
  const U128& g = power_of_ten(-k);
  // The three products g * (4c + d) * 2^h from one: the bounds lie
  // g * 2^(h+1) (or half that below, when the lower neighbour is closer)
  // either side of the value.
  const U192 centre_product = product(g, centre << h);
  const U192 below_product = minus(centre_product, shifted(g, closer_below ? h : h + 1));
  const std::uint64_t low = round_to_odd(below_product) + (even ? 0 : 1);
  const std::uint64_t value = round_to_odd(centre_product);
  const std::uint64_t high = round_to_odd(plus(centre_product, shifted(g, h + 1))) - (even ? 0 : 1);
  // The candidates, chosen without branches: which one wins depends on the
  // value's last bits, which a branch would guess wrong half the time.
  const std::uint64_t s = value / 4;
  const std::uint64_t shorter = s / 10;
  const bool shorter_down = low <= 40 * shorter;
  const bool shorter_up = 40 * shorter + 40 <= high;
  const bool take_shorter = s >= 10 && shorter_down != shorter_up;
  const bool down_inside = low <= 4 * s;
  const bool up_inside = 4 * s + 4 <= high;
  const std::uint64_t middle = 4 * s + 2;
  const bool round_up = value > middle || (value == middle && (s & 1) != 0);
  const std::uint64_t nearest = s + (down_inside != up_inside ? up_inside : round_up);
  return {take_shorter ? shorter + shorter_up : nearest, k + (take_shorter ? 1 : 0)};
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324"
    "25262728293031323334353637383940414243444546474849"
    "50515253545556575859606162636465666768697071727374"
    "75767778798081828384858687888990919293949596979899";

// The text of n, 0 to 99.
const char* pair(std::uint64_t n) { return kPairs + std::size_t{2} * n; }

constexpr std::uint64_t kPowers[] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     10000000000,
                                     100000000000,
                                     1000000000000,
                                     10000000000000,
                                     100000000000000,
                                     1000000000000000,
                                     10000000000000000,
                                     100000000000000000};

// Up to 8 digits of `n`, `count` of them, ending at `end`, two at a time.
void write_small(std::uint32_t n, char* end, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, pair(n % 100), 2);
    n /= 100;
  }
  if (count == 1) end[-1] = static_cast<char>('0' + n);
}

// Exactly 8 digits of `n`, ending at `end`: its two halves independently.
void write_eight(std::uint32_t n, char* end) {
  const std::uint32_t high = n / 10000;
  const std::uint32_t low = n % 10000;
  std::memcpy(end - 8, pair(high / 100), 2);
  std::memcpy(end - 6, pair(high % 100), 2);
  std::memcpy(end - 4, pair(low / 100), 2);
  std::memcpy(end - 2, pair(low % 100), 2);
}

}  // namespace

int digit_count(std::uint64_t n) {
  const int bits = 64 - __builtin_clzll(n);
  const int guess = (bits * 1233) >> 12;  // floor(log10(2^bits)), or one below the count
  return guess + (n >= kPowers[guess] ? 1 : 0);
}

// Written from the right straight into place (no copy after, which would
// have to wait for the small stores to land), eight at a time in 32-bit
// arithmetic, whose steps do not wait on each other as a chain of 64-bit
// divisions would.
void write_digits(std::uint64_t n, char* end, int count) {
  for (; count > 8; count -= 8) {
    const std::uint64_t high = n / 100000000;
    write_eight(static_cast<std::uint32_t>(n - high * 100000000), end);
    end -= 8;
    n = high;
  }
  write_small(static_cast<std::uint32_t>(n), end, count);
}

namespace {

// The n digits written at out + 1, the first `lead` of them moved one place
// left to make room for the point after them.
char* write_with_point(std::uint64_t digits, int n, int lead, char* out) {
  write_digits(digits, out + 1 + n, n);
  for (int i = 0; i < lead; ++i) out[i] = out[i + 1];
  out[lead] = '.';
  return out + 1 + n;
}

// digits * 10^exponent as to_chars writes it: fixed when that is no longer
// than the exponent form.
char* write_decimal(Decimal d, char* out) {
  // Trailing zeros off, many at a time (a short decimal comes with up to
  // 16), each step a division by a constant once inlined.
  const auto strip = [&d](int zeros) {
    if (d.digits % kPowers[zeros] != 0) return false;
    d.digits /= kPowers[zeros];
    d.exponent += zeros;
    return true;
  };
  strip(8);
  strip(4);
  strip(2);
  while (strip(1)) {
  }
  const int n = digit_count(d.digits);
  const int x = d.exponent + n - 1;  // the exponent form's exponent
  const int x_size = x <= -100 || x >= 100 ? 3 : 2;
  const int exponent_form = n + (n > 1 ? 1 : 0) + 2 + x_size;
  const int fixed_form = d.exponent >= 0 ? n + d.exponent : x >= 0 ? n + 1 : n + 1 - x;
  if (fixed_form <= exponent_form) {
    if (d.exponent >= 0) {  // an integer: its digits, then zeros
      write_digits(d.digits, out + n, n);
      std::memset(out + n, '0', static_cast<std::size_t>(d.exponent));
      return out + n + d.exponent;
    }
    if (x >= 0) return write_with_point(d.digits, n, x + 1, out);  // ddd.ddd
    out[0] = '0';                                                  // 0.000ddd
    out[1] = '.';
    std::memset(out + 2, '0', static_cast<std::size_t>(-x - 1));
    write_digits(d.digits, out + n + 1 - x, n);
    return out + n + 1 - x;
  }
  char* p = out + 1;
  if (n > 1) {
    p = write_with_point(d.digits, n, 1, out);
  } else {
    out[0] = static_cast<char>('0' + d.digits);
  }
  *p++ = 'e';
  *p++ = x < 0 ? '-' : '+';
  const int a = x < 0 ? -x : x;
  if (a >= 100) *p++ = static_cast<char>('0' + a / 100);
  std::memcpy(p, pair(a % 100), 2);
  return p + 2;
}

}  // namespace

char* write_shortest(double value, char* out) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // The road: normal doubles below 2^53 (biased exponents 1 to 1075). Zero,
  // subnormals, the largest values (whose fixed form writes every digit of
  // the integer), the infinities and NaN go the library's way.
  if (biased == 0 || biased > 1075) return std::to_chars(out, out + 24, value).ptr;
  *out = '-';
  out += bits >> 63;  // no branch on the sign
  const Decimal d = shortest_decimal((std::uint64_t{1} << 52) | fraction, biased - 1075,
                                     fraction == 0 && biased > 1);
  return write_decimal(d, out);
}

}  // namespace kit
