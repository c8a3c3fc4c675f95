// New recruits' names: an alias and a first or last name, drawn from the
// name generator's own random sequence.
#include "Data/RecruitNames.h"

#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "Common/Random.h"

namespace {

// Not sorted; "Mac" is in twice, so it comes up twice as often.
const std::vector<std::string_view> firstname_alias = {
    "Ace", "Acid Bath", "Action", "AK-47", "Alligator", "Apocalypse", "Apostle", "Baby Face",
    "Bacon", "Bad", "Badass", "Barbecue", "Barbwire", "Bastard", "Big", "Blackout", "Bomber",
    "Boom Boom", "Boombox", "Brouhaha", "Buckshot", "Bulldog", "Bulldozer", "Butcher", "Butthead",
    "Cabbage", "Carcass Maker", "Catchphrase", "Cavalry", "Chainsaw", "Chief", "Chopper",
    "Cool Hand", "Cousin", "Cowboy", "Crazy", "Dangerous", "Deadly", "Decimator", "Digger", "Dirty",
    "Disaster", "DJ", "Double", "Dynamite", "Earthquake", "El Scorpio", "EZ Killer", "Fighting",
    "Genuine", "Goliath", "Guts", "Half Savage", "Hammer", "Handsome", "Hit Me", "Homerun",
    "Humdinger", "Jackal", "Junior", "Kickass", "Kid", "Left Hook", "Lightning", "Mac",
    "Machinegun", "Mad", "Magnetic", "Maniac", "Mac", "MC", "Meatgrinder", "Mega", "Metal",
    "Microwave", "Monster", "Motorhead", "Nasty", "Pacman", "Perfect", "Pew Pew", "Pinball",
    "Punch", "Rampage", "Rattlesnake", "Reaper", "Red Eye", "Renegade", "Savage", "Scumbag",
    "Shotgun", "Spaghetti", "Stormin'", "Suckit'", "Supermac", "Terminator", "TNT", "Total",
    "Trash Trasher", "Triple XXX", "Try It", "Uncle", "Wild", "Wrong Way",
};

// Sorted by bytes: names with one initial form one run.
const std::vector<std::string_view> firstname_common = {
    "Adrian", "Alejandro", "Alex", "Alvaro", "Ben", "Benjamin", "Bill", "Callum", "Cameron",
    "Carlos", "Connor", "Dave", "Dylan", "Ethan", "Hugo", "Jack", "Jacob", "James", "Jamie",
    "Javier", "Jeffrey", "Jeremy", "Joel", "John", "Jonathan", "Joshua", "Julian", "Julio", "Kyle",
    "Lachlan", "Lewis", "Liam", "Logan", "Lucas", "Luis", "Magnus", "Marlon", "Matthew", "Miguel",
    "Mike", "Noel", "Oliver", "Pablo", "Pedro", "Richie", "Rodrigo", "Ron", "Ryan", "Sam", "Samuel",
    "Sergio", "Thomas", "Tom", "Tyler", "Victor",
};

// Sorted by bytes.
const std::vector<std::string_view> lastname_us_top_1000 = {
    "Abbott", "Acevedo", "Acosta", "Adams", "Adkins", "Aguilar", "Aguirre", "Albert", "Alexander",
    "Alford", "Allen", "Allison", "Alston", "Alvarado", "Alvarez", "Anderson", "Andrews", "Anthony",
    "Armstrong", "Arnold", "Ashley", "Atkins", "Atkinson", "Austin", "Avery", "Avila", "Ayala",
    "Ayers", "Bailey", "Baird", "Baker", "Baldwin", "Ball", "Ballard", "Banks", "Barber", "Barker",
    "Barlow", "Barnes", "Barnett", "Barr", "Barrera", "Barrett", "Barron", "Barry", "Bartlett",
    "Barton", "Bass", "Bates", "Battle", "Bauer", "Baxter", "Beach", "Bean", "Beard", "Beasley",
    "Beck", "Becker", "Bell", "Bender", "Benjamin", "Bennett", "Benson", "Bentley", "Benton",
    "Berg", "Berger", "Bernard", "Berry", "Best", "Bird", "Bishop", "Black", "Blackburn",
    "Blackwell", "Blair", "Blake", "Blanchard", "Blankenship", "Blevins", "Bolton", "Bond",
    "Bonner", "Booker", "Boone", "Booth", "Bowen", "Bowers", "Bowman", "Boyd", "Boyer", "Boyle",
    "Bradford", "Bradley", "Bradshaw", "Brady", "Branch", "Bray", "Brennan", "Brewer", "Bridges",
    "Briggs", "Bright", "Britt", "Brock", "Brooks", "Brown", "Browning", "Bruce", "Bryan", "Bryant",
    "Buchanan", "Buck", "Buckley", "Buckner", "Bullock", "Burch", "Burgess", "Burke", "Burks",
    "Burnett", "Burns", "Burris", "Burt", "Burton", "Bush", "Butler", "Byers", "Byrd", "Cabrera",
    "Cain", "Calderon", "Caldwell", "Calhoun", "Callahan", "Camacho", "Cameron", "Campbell",
    "Campos", "Cannon", "Cantrell", "Cantu", "Cardenas", "Carey", "Carlson", "Carney", "Carpenter",
    "Carr", "Carrillo", "Carroll", "Carson", "Carter", "Carver", "Case", "Casey", "Cash",
    "Castaneda", "Castillo", "Castro", "Cervantes", "Chambers", "Chan", "Chandler", "Chaney",
    "Chang", "Chapman", "Charles", "Chase", "Chavez", "Chen", "Cherry", "Christensen", "Christian",
    "Church", "Clark", "Clarke", "Clay", "Clayton", "Clements", "Clemons", "Cleveland", "Cline",
    "Cobb", "Cochran", "Coffey", "Cohen", "Cole", "Coleman", "Collier", "Collins", "Colon", "Combs",
    "Compton", "Conley", "Conner", "Conrad", "Contreras", "Conway", "Cook", "Cooke", "Cooley",
    "Cooper", "Copeland", "Cortez", "Cote", "Cotton", "Cox", "Craft", "Craig", "Crane", "Crawford",
    "Crosby", "Cross", "Cruz", "Cummings", "Cunningham", "Curry", "Curtis", "Dale", "Dalton",
    "Daniel", "Daniels", "Daugherty", "Davenport", "David", "Davidson", "Davis", "Dawson", "Day",
    "Dean", "Decker", "Dejesus", "Delacruz", "Delaney", "Deleon", "Delgado", "Dennis", "Diaz",
    "Dickerson", "Dickson", "Dillard", "Dillon", "Dixon", "Dodson", "Dominguez", "Donaldson",
    "Donovan", "Dorsey", "Dotson", "Douglas", "Downs", "Doyle", "Drake", "Dudley", "Duffy", "Duke",
    "Duncan", "Dunlap", "Dunn", "Duran", "Durham", "Dyer", "Eaton", "Edwards", "Elliott", "Ellis",
    "Ellison", "Emerson", "England", "English", "Erickson", "Espinoza", "Estes", "Estrada", "Evans",
    "Everett", "Ewing", "Farley", "Farmer", "Farrell", "Faulkner", "Ferguson", "Fernandez",
    "Ferrell", "Fields", "Figueroa", "Finch", "Finley", "Fischer", "Fisher", "Fitzgerald",
    "Fitzpatrick", "Fleming", "Fletcher", "Flores", "Flowers", "Floyd", "Flynn", "Foley", "Forbes",
    "Ford", "Foreman", "Foster", "Fowler", "Fox", "Francis", "Franco", "Frank", "Franklin",
    "Franks", "Frazier", "Frederick", "Freeman", "French", "Frost", "Fry", "Frye", "Fuentes",
    "Fuller", "Fulton", "Gaines", "Gallagher", "Gallegos", "Galloway", "Gamble", "Garcia",
    "Gardner", "Garner", "Garrett", "Garrison", "Garza", "Gates", "Gay", "Gentry", "George",
    "Gibbs", "Gibson", "Gilbert", "Giles", "Gill", "Gillespie", "Gilliam", "Gilmore", "Glass",
    "Glenn", "Glover", "Goff", "Golden", "Gomez", "Gonzales", "Gonzalez", "Good", "Goodman",
    "Goodwin", "Gordon", "Gould", "Graham", "Grant", "Graves", "Gray", "Green", "Greene", "Greer",
    "Gregory", "Griffin", "Griffith", "Grimes", "Gross", "Guerra", "Guerrero", "Guthrie",
    "Gutierrez", "Guy", "Guzman", "Hahn", "Hale", "Haley", "Hall", "Hamilton", "Hammond", "Hampton",
    "Hancock", "Haney", "Hansen", "Hanson", "Hardin", "Harding", "Hardy", "Harmon", "Harper",
    "Harrell", "Harrington", "Harris", "Harrison", "Hart", "Hartman", "Harvey", "Hatfield",
    "Hawkins", "Hayden", "Hayes", "Haynes", "Hays", "Head", "Heath", "Hebert", "Henderson",
    "Hendricks", "Hendrix", "Henry", "Hensley", "Henson", "Herman", "Hernandez", "Herrera",
    "Herring", "Hess", "Hester", "Hewitt", "Hickman", "Hicks", "Higgins", "Hill", "Hines", "Hinton",
    "Hobbs", "Hodge", "Hodges", "Hoffman", "Hogan", "Holcomb", "Holden", "Holder", "Holland",
    "Holloway", "Holman", "Holmes", "Holt", "Hood", "Hooper", "Hoover", "Hopkins", "Hopper", "Horn",
    "Horne", "Horton", "House", "Houston", "Howard", "Howe", "Howell", "Hubbard", "Huber", "Hudson",
    "Huff", "Huffman", "Hughes", "Hull", "Humphrey", "Hunt", "Hunter", "Hurley", "Hurst",
    "Hutchinson", "Hyde", "Ingram", "Irwin", "Jackson", "Jacobs", "Jacobson", "James", "Jarvis",
    "Jefferson", "Jenkins", "Jennings", "Jensen", "Jimenez", "Johns", "Johnson", "Johnston",
    "Jones", "Jordan", "Joseph", "Joyce", "Joyner", "Juarez", "Justice", "Kane", "Kaufman", "Keith",
    "Keller", "Kelley", "Kelly", "Kemp", "Kennedy", "Kent", "Kerr", "Key", "Kidd", "Kim", "King",
    "Kinney", "Kirby", "Kirk", "Kirkland", "Klein", "Kline", "Knapp", "Knight", "Knowles", "Knox",
    "Koch", "Kramer", "Lamb", "Lambert", "Lancaster", "Landry", "Lane", "Lang", "Langley", "Lara",
    "Larsen", "Larson", "Lawrence", "Lawson", "Le", "Leach", "Leblanc", "Lee", "Leon", "Leonard",
    "Lester", "Levine", "Levy", "Lewis", "Lindsay", "Lindsey", "Little", "Livingston", "Lloyd",
    "Logan", "Long", "Lopez", "Lott", "Love", "Lowe", "Lowery", "Lucas", "Luna", "Lynch", "Lynn",
    "Lyons", "Macdonald", "Macias", "Mack", "Madden", "Maddox", "Maldonado", "Malone", "Mann",
    "Manning", "Marks", "Marquez", "Marsh", "Marshall", "Martin", "Martinez", "Mason", "Massey",
    "Mathews", "Mathis", "Matthews", "Maxwell", "May", "Mayer", "Maynard", "Mayo", "Mays",
    "Mcbride", "Mccall", "Mccarthy", "Mccarty", "Mcclain", "Mcclure", "Mcconnell", "Mccormick",
    "Mccoy", "Mccray", "Mccullough", "Mcdaniel", "Mcdonald", "Mcdowell", "Mcfadden", "Mcfarland",
    "Mcgee", "Mcgowan", "Mcguire", "Mcintosh", "Mcintyre", "Mckay", "Mckee", "Mckenzie", "Mckinney",
    "Mcknight", "Mclaughlin", "Mclean", "Mcleod", "Mcmahon", "Mcmillan", "Mcneil", "Mcpherson",
    "Meadows", "Medina", "Mejia", "Melendez", "Melton", "Mendez", "Mendoza", "Mercado", "Mercer",
    "Merrill", "Merritt", "Meyer", "Meyers", "Michael", "Middleton", "Miles", "Miller", "Mills",
    "Mitchell", "Molina", "Monroe", "Montgomery", "Montoya", "Moody", "Moon", "Mooney", "Moore",
    "Morales", "Moran", "Moreno", "Morgan", "Morin", "Morris", "Morrison", "Morrow", "Morse",
    "Morton", "Moses", "Mosley", "Moss", "Mueller", "Mullen", "Mullins", "Munoz", "Murphy",
    "Murray", "Myers", "Nash", "Navarro", "Neal", "Nelson", "Newman", "Newton", "Nguyen", "Nichols",
    "Nicholson", "Nielsen", "Nieves", "Nixon", "Noble", "Noel", "Nolan", "Norman", "Norris",
    "Norton", "Nunez", "Obrien", "Ochoa", "Oconnor", "Odom", "Odonnell", "Oliver", "Olsen", "Olson",
    "Oneal", "Oneil", "Oneill", "Orr", "Ortega", "Ortiz", "Osborn", "Osborne", "Owen", "Owens",
    "Pace", "Pacheco", "Padilla", "Page", "Palmer", "Park", "Parker", "Parks", "Parrish", "Parsons",
    "Pate", "Patel", "Patrick", "Patterson", "Patton", "Paul", "Payne", "Pearson", "Peck", "Pena",
    "Pennington", "Perez", "Perkins", "Perry", "Peters", "Petersen", "Peterson", "Petty", "Phelps",
    "Phillips", "Pickett", "Pierce", "Pittman", "Pitts", "Pollard", "Poole", "Pope", "Porter",
    "Potter", "Potts", "Powell", "Powers", "Pratt", "Preston", "Price", "Prince", "Pruitt",
    "Puckett", "Pugh", "Quinn", "Ramirez", "Ramos", "Ramsey", "Randall", "Randolph", "Rasmussen",
    "Ratliff", "Ray", "Raymond", "Reed", "Reese", "Reeves", "Reid", "Reilly", "Reyes", "Reynolds",
    "Rhodes", "Rice", "Rich", "Richard", "Richards", "Richardson", "Richmond", "Riddle", "Riggs",
    "Riley", "Rios", "Rivas", "Rivera", "Rivers", "Roach", "Robbins", "Roberson", "Roberts",
    "Robertson", "Robinson", "Robles", "Rocha", "Rodgers", "Rodriguez", "Rodriquez", "Rogers",
    "Rojas", "Rollins", "Roman", "Romero", "Rosa", "Rosales", "Rosario", "Rose", "Ross", "Roth",
    "Rowe", "Rowland", "Roy", "Ruiz", "Rush", "Russell", "Russo", "Rutledge", "Ryan", "Salas",
    "Salazar", "Salinas", "Sampson", "Sanchez", "Sanders", "Sandoval", "Sanford", "Santana",
    "Santiago", "Santos", "Sargent", "Saunders", "Savage", "Sawyer", "Schmidt", "Schneider",
    "Schroeder", "Schultz", "Schwartz", "Scott", "Sears", "Sellers", "Serrano", "Sexton", "Shaffer",
    "Shannon", "Sharp", "Sharpe", "Shaw", "Shelton", "Shepard", "Shepherd", "Sheppard", "Sherman",
    "Shields", "Short", "Silva", "Simmons", "Simon", "Simpson", "Sims", "Singleton", "Skinner",
    "Slater", "Sloan", "Small", "Smith", "Snider", "Snow", "Snyder", "Solis", "Solomon", "Sosa",
    "Soto", "Sparks", "Spears", "Spence", "Spencer", "Stafford", "Stanley", "Stanton", "Stark",
    "Steele", "Stein", "Stephens", "Stephenson", "Stevens", "Stevenson", "Stewart", "Stokes",
    "Stone", "Stout", "Strickland", "Strong", "Stuart", "Suarez", "Sullivan", "Summers", "Sutton",
    "Swanson", "Sweeney", "Sweet", "Sykes", "Talley", "Tanner", "Tate", "Taylor", "Terrell",
    "Terry", "Thomas", "Thompson", "Thornton", "Tillman", "Todd", "Torres", "Townsend", "Tran",
    "Travis", "Trevino", "Trujillo", "Tucker", "Turner", "Tyler", "Tyson", "Underwood", "Valdez",
    "Valencia", "Valentine", "Valenzuela", "Vance", "Vang", "Vargas", "Vasquez", "Vaughan",
    "Vaughn", "Vazquez", "Vega", "Velasquez", "Velazquez", "Velez", "Villarreal", "Vincent",
    "Vinson", "Wade", "Wagner", "Walker", "Wall", "Wallace", "Waller", "Walls", "Walsh", "Walter",
    "Walters", "Walton", "Ward", "Ware", "Warner", "Warren", "Washington", "Waters", "Watkins",
    "Watson", "Watts", "Weaver", "Webb", "Weber", "Webster", "Weeks", "Weiss", "Welch", "Wells",
    "West", "Wheeler", "Whitaker", "White", "Whitehead", "Whitfield", "Whitley", "Whitney",
    "Wiggins", "Wilcox", "Wilder", "Wiley", "Wilkerson", "Wilkins", "Wilkinson", "William",
    "Williams", "Williamson", "Willis", "Wilson", "Winters", "Wise", "Witt", "Wolf", "Wolfe",
    "Wong", "Wood", "Woodard", "Woods", "Woodward", "Wooten", "Workman", "Wright", "Wyatt", "Wynn",
    "Yang", "Yates", "York", "Young", "Zamora", "Zimmerman",
};

// The common first names that share the alias's initial, or an empty
// run [first, first) when there are none.
struct Run {
    // Index of the run's first name in firstname_common. When no name has the initial it equals
    // the list's size, 55.
    size_t first = 0;
    // One past the run's last name. For an empty run it equals first, which callers must test
    // before taking a remainder by end - first.
    size_t end = 0;
};

// Finds the run with two linear scans. The first skips names whose first byte differs from the
// alias's; the second extends while the byte matches. This finds every match only because
// firstname_common is sorted, so names with the same initial sit together; unsorted, the run would
// stop at the first gap. Only single bytes are compared, so case counts: "MC" and "Mac" both give
// the M run [35, 40), Magnus to Mike.
Run AlliteratingRun(std::string_view alias)
{
    Run run;
    // Reads alias[0] without a length check, so every alias must be non-empty, as all listed ones
    // are. For "Kid" the scan stops at index 28, Kyle.
    while (run.first < firstname_common.size() && firstname_common[run.first][0] != alias[0]) {
        ++run.first;
    }
    // Starting end at first means a failed search (first == 55) leaves the second loop idle and
    // yields the empty run [55, 55), as for "Genuine" or "Wild".
    run.end = run.first;
    // For "Baby Face" this walks Ben, Benjamin and Bill and stops at Callum, giving [4, 7).
    while (run.end < firstname_common.size() && firstname_common[run.end][0] == alias[0]) {
        ++run.end;
    }
    return run;
}

}  // namespace

// Draws the alias first. Then it takes either the alliterating path, with three draws in all
// (alias, the one-in-four test, c), or the general path, with four (alias, test, c, d). An alias
// with no matching first name always ends on the general path. No record of earlier names is kept,
// so two calls can return the same name. For example, "Kid" has only Kyle in its run, so "Kid
// Kyle" comes up about 3/4 + 1/4 x 1/2 x 1/55, or 75.2%, of the time.
std::string GenerateRecruitName()
{
    // Reducing the draw modulo the list size maps any drawn value to an index. "Mac" sits at two
    // indices and so gets twice the share of any other alias.
    const std::string_view alias = firstname_alias[Random::xorshift96() % firstname_alias.size()];

    // Three times in four the second word shares the alias's initial, when
    // some first name has it.
    if (Random::xorshift96() % 4 != 0 && !firstname_common.empty()) {
        // The scan runs only after the test passes, so the quarter of calls that skip alliteration
        // never pay for it.
        const Run run = AlliteratingRun(alias);
        // An empty run, such as [55, 55) for "Genuine", falls through to the general path with the
        // test's draw already spent. This guard also keeps the remainder below from dividing by
        // zero.
        if (run.end > run.first) {
            // Drawn in its own statement, so this path's draw order stays fixed: alias, test, then
            // c.
            const uint32_t c = Random::xorshift96();
            // Picks inside the run. For "Baby Face" the run is [4, 7), and c = 10 gives 10 % 3 =
            // 1, so index 5 and "Baby Face Benjamin".
            return fmt::format("{} {}", alias, firstname_common[run.first + c % (run.end - run.first)]);
        }
    }

    // Otherwise a first name or a last name, one chance in two each.
    const uint32_t c = Random::xorshift96();
    // Both values are drawn in separate statements before either is used. So the general path
    // always costs exactly two draws and c always comes before d; inside one expression the order
    // of the two calls would be unspecified.
    const uint32_t d = Random::xorshift96();
    // An odd c picks the 55 first names and an even c the last names, so each list gets about half
    // the calls whatever its size. Any one first name is therefore far likelier than any one last
    // name.
    const std::vector<std::string_view>& names = (c % 2 == 1) ? firstname_common : lastname_us_top_1000;
    // d picks inside the chosen list. With c = 7 and d = 100, 100 % 55 = 45 gives "Rodrigo", so
    // alias "Ace" becomes "Ace Rodrigo". The string_views point into literals, and the formatted
    // std::string holds its own copy of the characters.
    return fmt::format("{} {}", alias, names[d % names.size()]);
}
