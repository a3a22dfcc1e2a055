#include "core/MD5.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <string>

// The command qv_md5: reads one password (UTF-8) from standard input, without its final line
// feed, and writes its database password (the MD5 hex of its Windows-1252 bytes, as the login
// computes it) and, with --almacenada, the stored digest (the MD5 hex of that text) on a
// second line. The password never travels on the command line.
int main(int argc, char** argv)
{
    const bool stored = argc > 1 && std::string(argv[1]) == "--almacenada";
    if (argc > 2 || (argc == 2 && !stored)) {
        std::fprintf(stderr, "uso: qv_md5 [--almacenada] < archivo-con-la-clave\n");
        return 2;
    }
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const QString password = QString::fromUtf8(text.data(), qsizetype(text.size()));
    qv::MD5 md5;
    const QString hex = md5.DigestStrToHexStr(password);
    std::printf("%s\n", hex.toLatin1().constData());
    if (stored) std::printf("%s\n", md5.DigestStrToHexStr(hex).toLatin1().constData());
    return 0;
}
