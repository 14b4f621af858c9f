// Prints the catalogue of CRC models that the tests hold every text to, a
// line each: the table, the model's name, its initial value, its final xor
// and its check value, each as the listing and the texts write a constant
// ("00000h", "0FFFFFFFFh"), for the tests that are not written in C++.

#include <cstdio>

#include "oracles.h"

int main()
{
    for (const CrcModel& model : crc_models) {
        const int digits = model.width == 16 ? 4 : 8;
        std::printf("crc%u_table %s 0%0*lXh 0%0*lXh 0%0*lXh\n", model.width, model.name,
                    digits, static_cast<unsigned long>(model.init),
                    digits, static_cast<unsigned long>(model.xorout),
                    digits, static_cast<unsigned long>(model.check));
    }
    return 0;
}
