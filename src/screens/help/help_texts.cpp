// The built-in help texts, one per keyword of the keyword menu.
#include <array>

#include "screens/help/help_screen.h"
#include "text/fixed_text.h"

namespace lumeck::help {

namespace {

// Example systems of the PACKERS text.
constexpr const char* kFirstExample = "123/456";
constexpr const char* kSecondExample = "123/789";
constexpr const char* kThirdExample = "100/1";

std::array<std::vector<std::string>, 10> BuildTexts() {
  using text::Fit;
  const std::string first = kFirstExample;
  const std::string second = kSecondExample;
  const std::string third = kThirdExample;
  return {{
      {"NODE [Net]/[Node]", "",
       "Specifies your network address. This is your main network address AND NOT",
       "your alias address(es)."},
      {"AKA [Net]/[Node] [Net]/[Node]", "",
       "Specifies your additional network addresses. You may specify up to ten alias",
       "addresses."},
      {"POINTNET [Net Number]", "",
       "Defines your private point network number. If you don't send to points, omit",
       "this line."},
      {"PACKERS ... ENDPACKERS", "",
       "The Packers ... EndPackers block allows you to specify what packer/archiver",
       "to use for each the systems you send mail to. The format is - ", "", "PACKERS",
       Fit(first, 15) + "PKZIP/AEX", Fit(second, 15) + "LHARC A", Fit(third, 15) + "ARC A",
       "ENDPACKERS", "",
       "In the above example, any outgoing mail for " + first + " would be packed using",
       "PKZIP, any mail to " + second + " would be packed using LHARC and the mail going",
       "to " + third + " would use ARC. All mail going to any other systems will use the",
       "default packer (PKPAK)."},
      {"DUPPATH [d:][path][\\]", "",
       "Specifies DOS path where duplicate messages will be placed. If omitted",
       "duplicate messages will NOT be saved."},
      {"MAILPATH [d:][path][\\]", "",
       "Specifies the DOS path where network mail is stored in .MSG file form.", "Required."},
      {"FILESPATH [d:][path][\\]", "",
       "Specifies the DOS path the mailer places inbound files. Required."},
      {"OUTBOUNDPATH [d:][path][\\]", "",
       "Specifies the DOS path the oMMM outbound bundle area is. Only used if your",
       "system runs oMMM to archive mail (Binkley). Required if using the -Z",
       "commandline switch."},
      {"ARCHIVEPATH [d:][path][\\]", "",
       "Specifies the DOS path where TARNO will put outbound archive files. This",
       "should never be the same as the FILESPATH! This is required when using",
       "the -A commandline switch. "},
      {"QUICKBBSPATH [d:][path][\\]", "",
       "Specifies DOS path QuickBBS system files are stored (message base files,",
       "configuration file). Required if using the -T command line switch."},
  }};
}

}  // namespace

const std::vector<std::string>& HelpText(int number) {
  static const auto texts = BuildTexts();
  if (number < 1 || number > 10) number = 1;
  return texts[number - 1];
}

}  // namespace lumeck::help
