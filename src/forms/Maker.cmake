# The maker's settings: the one place for the names that the version record and the stored forms show.
set(QUINTREL_MAKER_COMPANY "Example Software" CACHE STRING "The maker's company name")
set(QUINTREL_MAKER_SLOGAN "Tools for everyday Windows" CACHE STRING "The maker's advertising line")
set(QUINTREL_MAKER_URL "http://www.example.com" CACHE STRING "The maker's web address")
