/* The FreeType modules of the web build (scripts/build-web puts this file in place of freetype's
   include/freetype/config/ftmodule.h): TrueType fonts (their driver, the SFNT tables and glyph
   names) and the two renderers, which is what SDL_ttf needs to draw a .ttf font. The game only
   starts and stops SDL_ttf, so the other font formats, hinters and renderers are left out of
   the page's program. */

FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
