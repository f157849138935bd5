/* The FreeType modules of the web build (scripts/build-web puts this file in place of freetype's
   include/freetype/config/ftmodule.h): none. The game starts and stops SDL_ttf (TTF_Init,
   TTF_Quit) and opens no font, and FreeType starts without modules just the same; the font
   drivers, hinters and renderers were two fifths of the page's wasm. A web build that draws
   text with SDL_ttf needs these for .ttf fonts:
     FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
     FT_USE_MODULE( FT_Module_Class, psnames_module_class )
     FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
     FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
     FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
   (without them TTF_OpenFont fails with FreeType's "unknown file format"). */
