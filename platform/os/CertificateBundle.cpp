/*
 * Scans kCertificateBundleVariables in order, and the first one set to a nonempty value alone
 * decides. Each ReadBoundedFile outcome becomes either a bundle or a sentence for the user, and
 * the system store is chosen only when no variable is set.
 */
#include "platform/os/CertificateBundle.h"

#include <cstdlib>

#include "platform/os/private/BoundedFile.h"

CertificateChoice ChosenCertificates()
{
    for (const char* variable : kCertificateBundleVariables) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        // Every user-facing reason below starts with this sentence prefix.
        const std::string named =
            std::string("The certificate bundle ") + value + " that " + variable + " names ";
        BoundedFile file = ReadBoundedFile(value, kCertificateBundleLimit);
        switch (file.outcome) {
            case BoundedFile::Outcome::read:
                // An empty file is refused rather than trusted as an empty set of authorities.
                if (file.text.empty()) {
                    return UnusableCertificateBundle{named + "is empty."};
                }
                return CertificateBundle{value, std::move(file.text)};
            case BoundedFile::Outcome::missing:
                return UnusableCertificateBundle{named + "does not exist."};
            case BoundedFile::Outcome::unusable:
                return UnusableCertificateBundle{named + file.why + "."};
        }
    }
    return SystemCertificateStore{};
}
