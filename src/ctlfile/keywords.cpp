/*
 * Holds the help text of each keyword and finds a keyword's family by name. The texts are constant
 * arrays private to this source, and the small functions after them hand them out as spans, so
 * code elsewhere reaches them without knowing their lengths. The lookup walks the same Keywords()
 * table that describes the families.
 */
#include "ctlfile/keywords.h"

#include "text/fixed_text.h"

namespace lumeck::ctlfile {

namespace family_detail {

// The help texts, line by line as the help screens show them, trailing blanks included. The
// PACKERS text's example systems are 123/456, 123/789 and 100/1.

constexpr std::string_view kNodeHelp[] = {
    "NODE [Net]/[Node]", "",
    "Specifies your network address. This is your main network address AND NOT",
    "your alias address(es)."};
// Each array element is one screen line, even where two share a source line. Keep the comma
// between them: adjacent literals without one are joined into a single longer line, with no error.
constexpr std::string_view kAkaHelp[] = {
    "AKA [Net]/[Node] [Net]/[Node]", "",
    "Specifies your additional network addresses. You may specify up to ten alias", "addresses."};
constexpr std::string_view kPointnetHelp[] = {
    "POINTNET [Net Number]", "",
    "Defines your private point network number. If you don't send to points, omit", "this line."};
constexpr std::string_view kPackersHelp[] = {
    "PACKERS ... ENDPACKERS",
    "",
    "The Packers ... EndPackers block allows you to specify what packer/archiver",
    "to use for each the systems you send mail to. The format is - ",
    "",
    "PACKERS",
    "123/456        PKZIP/AEX",
    "123/789        LHARC A",
    "100/1          ARC A",
    "ENDPACKERS",
    "",
    "In the above example, any outgoing mail for 123/456 would be packed using",
    "PKZIP, any mail to 123/789 would be packed using LHARC and the mail going",
    "to 100/1 would use ARC. All mail going to any other systems will use the",
    "default packer (PKPAK)."};
// The doubled backslash is an escape: the screen shows "[\]", one column shorter than the source.
constexpr std::string_view kDupPathHelp[] = {
    "DUPPATH [d:][path][\\]", "",
    "Specifies DOS path where duplicate messages will be placed. If omitted",
    "duplicate messages will NOT be saved."};
constexpr std::string_view kMailPathHelp[] = {
    "MAILPATH [d:][path][\\]", "",
    "Specifies the DOS path where network mail is stored in .MSG file form.", "Required."};
constexpr std::string_view kFilesPathHelp[] = {
    "FILESPATH [d:][path][\\]", "",
    "Specifies the DOS path the mailer places inbound files. Required."};
constexpr std::string_view kOutboundPathHelp[] = {
    "OUTBOUNDPATH [d:][path][\\]", "",
    "Specifies the DOS path the oMMM outbound bundle area is. Only used if your",
    "system runs oMMM to archive mail (Binkley). Required if using the -Z", "commandline switch."};
constexpr std::string_view kArchivePathHelp[] = {
    "ARCHIVEPATH [d:][path][\\]", "",
    "Specifies the DOS path where TARNO will put outbound archive files. This",
    "should never be the same as the FILESPATH! This is required when using",
    "the -A commandline switch. "};
constexpr std::string_view kQuickBbsPathHelp[] = {
    "QUICKBBSPATH [d:][path][\\]", "",
    "Specifies DOS path QuickBBS system files are stored (message base files,",
    "configuration file). Required if using the -T command line switch."};

// The spans own nothing; they stay valid because the arrays last as long as the program. Each
// takes its length from its array, so a line added to a text needs no count changed.
std::span<const std::string_view> NodeHelp() { return kNodeHelp; }
std::span<const std::string_view> AkaHelp() { return kAkaHelp; }
std::span<const std::string_view> PointnetHelp() { return kPointnetHelp; }
std::span<const std::string_view> PackersHelp() { return kPackersHelp; }
std::span<const std::string_view> DupPathHelp() { return kDupPathHelp; }
std::span<const std::string_view> MailPathHelp() { return kMailPathHelp; }
std::span<const std::string_view> FilesPathHelp() { return kFilesPathHelp; }
std::span<const std::string_view> OutboundPathHelp() { return kOutboundPathHelp; }
std::span<const std::string_view> ArchivePathHelp() { return kArchivePathHelp; }
std::span<const std::string_view> QuickBbsPathHelp() { return kQuickBbsPathHelp; }

}  // namespace family_detail

// Only the name asked for is raised to capitals, so a family's Name must be in capitals to be
// found: "pointnet" becomes "POINTNET" and matches. Null means no such keyword, and callers must
// test for it.
const KeywordFamily* FamilyNamed(std::string_view name) {
  const std::string upper = text::UpperAscii(name);
  // The loop variable must stay a reference, since its address is returned: a copy would be gone
  // by then.
  for (const KeywordFamily& family : Keywords())
    if (upper == family.Name) return &family;
  return nullptr;
}

}  // namespace lumeck::ctlfile
